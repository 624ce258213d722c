// The bonus round's overlay on the 1920 x 1080 screen: the clock, and once the results are up the
// veil, the players with their tallied coins, the "GO" prompt and the verdict.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"
#include "objects/by_name.h"
#include "round/bonus_controller.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/persistent.h"
#include "shell/render_helpers.h"
#include "shell/text_markup.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"

namespace {

constexpr int kPerfectGreen = 65280;
// Pixels between neighbouring coins and between rows; the controller's constant of the same name
// counts steps.
constexpr double kCoinGap = 100;

const game_fonts* fonts() {
  const persistent* p = eng::rt().first<persistent>();
  return p ? &p->fonts : nullptr;
}
// Without the persistent object both choices fall back to `pixel_font()`. A negative font leaves
// the current one in place.
void use_font(bool outline) {
  const game_fonts* f = fonts();
  const int font = f ? (outline ? f->font_pixel_outline : f->font_pixel) : pixel_font();
  if (font >= 0) eng::draw_set_font(font);
}

// Resets alpha to 1 and colour to white at the end, which the drawing that follows in the overlay
// builds on.
void fill(double x1, double y1, double x2, double y2, double alpha) {
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(x1, y1, x2, y2, false);
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
}

void draw_clock(const bonus_controller& b) {
  use_font(true);
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_colour(eng::c_white);
  // The last subtraction can take the time slightly below 0, so it is clamped for display.
  eng::draw_text_transformed(960, 15, string_add_zeros(std::max(b.time, 0.0), 1, 2), 3.5, 3.5, 0);
  eng::draw_set_halign(eng::fa_left);
}

// Our coin spins through its frames from the full face (frame 0) to the edge and back.
constexpr int kCoinFace = 0;

// One character in the default colours: its picture and its name.
void draw_character(int character, double sx, double sy, double nx, double ny, bool pained) {
  const bool durodod = character == 1;
  const std::string who = durodod ? "durodod" : "rivold";
  // The pained pose wins over the side B goggles. If the chosen sprite does not exist, the plain
  // idle one is used.
  std::string name = "spr_" + who + (pained ? "_pain2" : global.bside ? "_idle_goggles" : "_idle");
  int sprite = sprite_named(name);
  if (sprite == eng::kNone) sprite = sprite_named("spr_" + who + "_idle");
  const bool swapped = pal_swap(sprite_named(durodod ? "pal_durodod" : "pal_rivold"), 0, 1);
  eng::draw_sprite_ext(sprite, durodod ? 5 : 7, sx, sy, 1.5, 1.5, 0, eng::c_white, 1);
  // Reset before the name is drawn, or the text would go through the palette shader as well.
  if (swapped) eng::shader_reset();
  use_font(true);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_text_transformed(nx, ny, durodod ? "DURODOD" : "RIVOLD", 2.5, 2.5, 0);
}

// Lays the coins out in rows of eight and lifts the whole block by the smoothed shift. Coin 9 (i =
// 8) starts the second row at y0 + 100; with the shift settled at 48 the rows sit at y0 - 48 and
// y0 + 52, so the block stays around y0.
void draw_coins(const bonus_controller& b, double x0, double y0) {
  const int coin = sprite_named("spr_coin");
  for (int i = 0; i < b.coins_tallied; ++i) {
    const double x = x0 + kCoinGap * (i % 8), y = y0 + kCoinGap * (i / 8) - b.coin_dist_smooth;
    const bool last = i == b.coins_tallied - 1;
    // Only the newest coin hops, and only while its offset is at or above its resting place; after
    // that it is drawn like the others.
    if (last && b.coin_y <= 0) {
      const double frames = sprite_frames(coin);
      // The speed picks the frame. `fmod` keeps the sign of a negative speed, so a full turn is
      // added and wrapped again: with 8 frames, -10.25 gives -2.25, then 5.75, so frame 5.
      const double spin = std::fmod(std::fmod(b.coin_vspd, frames) + frames, frames);
      eng::draw_sprite_ext(coin, std::floor(spin), x, y + b.coin_y, 1.5, 1.5, 0, eng::c_white, 1);
    } else {
      eng::draw_sprite_ext(coin, kCoinFace, x, y, 1.5, 1.5, 0, eng::c_white, 1);
    }
  }
}

}  // namespace

void bonus_controller::event_draw_overlay() {
  if (!eng::gfx().ready()) return;
  // The caller's font and alignment are kept here and put back at the end, since the helpers
  // change them freely.
  const int font = eng::draw_get_font(), halign = eng::draw_get_halign(), valign = eng::draw_get_valign();
  draw_clock(*this);
  if (screen_results) {
    fill(0, 0, 1920, 1080, overlay_alpha);
    fill(0, 0, 1920, 80, 1);
    fill(0, 1000, 1920, 1080, 1);
    // Drawn a second time because the veil and the solid top bar have just covered the first one.
    draw_clock(*this);

    if (go_alpha > 0) {
      draw_glyph('Z', 890, 1010, 0.9, go_alpha);
      use_font(false);
      eng::draw_set_alpha(go_alpha);
      eng::draw_text_transformed(958, 1026, "GO", 2.25, 2.25, 0);
      eng::draw_set_alpha(1);
    }

    // Two players share one block of coins, placed beside the first character; the tally is common
    // to both.
    if (global.players > 1) {
      draw_character(global.player_character[0], 340, 456, 465, 408, epic_fail);
      draw_coins(*this, 825, 475);
      draw_character(global.player_character[1], 340, 666, 465, 518, epic_fail);
    } else {
      draw_character(global.player_character[0], 340, 588, 465, 500, epic_fail);
      draw_coins(*this, 825, 525);
    }

    if (bonus) {
      use_font(true);
      eng::draw_set_colour(kPerfectGreen);
      // The text enters from below the 1080 px screen, as `text_y` starts at 1200, and its scale
      // ends at 3 * 1. The text is drawn only after a perfect verdict has set `bonus`.
      text_custom_draw(860, text_y, text_perfect, 3 * std::max(scale_ease, 0.0), 50);
      eng::draw_set_colour(eng::c_white);
    }
    if (epic_fail) {
      use_font(true);
      eng::draw_set_halign(eng::fa_center);
      eng::draw_set_valign(eng::fa_top);
      eng::draw_text_transformed(960, 140, "0 CRATES. EPIC FAIL", 4, 4, 0);
    }
  }
  eng::draw_set_font(font);
  eng::draw_set_halign(halign);
  eng::draw_set_valign(valign);
}
