// The title's drawing: the background and the prompt in the room, the scene and every hosted
// screen in the GUI.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "frontend/title.h"
#include "frontend/title_menus.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/render_helpers.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"

namespace {

double now_ms() { return eng::clock().current_time_ms(); }

// Runs a hosted screen's user event 0 (its overlay drawing) when it exists.
void draw_overlay(const char* kind) {
  if (eng::Instance* i = first_of(kind)) i->event_user(0);
}

}  // namespace

namespace {

// One layer of a page's preview: a backdrop sprite and frame at an offset from the box's left edge,
// turning `spin` degrees per 100 ms (the factory's gears).
struct preview_layer {
  const char* sprite;
  int frame;
  double x, y, spin;
};

// The backdrop of each page's world, layered as its rounds show it.
const std::vector<preview_layer>& page_preview(int page) {
  // Layers are drawn first to last, so later entries cover earlier ones. The table is built once,
  // on first use; `page` indexes it directly, so a caller has to check for 0 to 4 first.
  static const std::vector<preview_layer> pages[5] = {
      {{"spr_bg_kraxtown_sky", 0, 0, 0, 0}, {"spr_bg_kraxtown_clouds", 0, 0, 0, 0},
       {"spr_bg_kraxtown_farback", 0, 0, 0, 0}, {"spr_bg_kraxtown_back", 0, 0, 0, 0},
       {"spr_bg_kraxtown_mid", 0, 0, 200, 0}},
      {{"spr_bg_mall", 0, 0, -90, 0}},
      {{"spr_bg_factory_farback", 0, 0, 0, 0}, {"spr_bg_factory_gear", 0, 230, 900, 1},
       {"spr_bg_factory_gear", 0, 880, 200, -1}, {"spr_bg_factory_pipes", 0, 0, 0, 0}},
      {{"spr_bg_outskirts_sky", 0, 0, 0, 0}, {"spr_bg_outskirts_clouds_top0", 0, 0, -100, 0},
       {"spr_bg_outskirts_clouds_top2", 0, 0, 0, 0}, {"spr_bg_outskirts_mountains", 0, 0, 230, 0},
       {"spr_bg_outskirts_mountains_closer", 0, 0, 330, 0}, {"spr_bg_outskirts_tower0", 0, 320, 1100, 0},
       {"spr_bg_outskirts_tower0", 0, 700, 1000, 0}, {"spr_bg_outskirts_clouds_bottom0", 0, 0, 800, 0},
       {"spr_bg_outskirts_clouds_bottom2", 0, 0, 800, 0}},
      {{"spr_bg_bonus", 1, 0, 0, 0}, {"spr_bg_bonus", 0, 0, 0, 0}, {"spr_bg_bonus_stars", 0, 0, 0, 0}},
  };
  return pages[page];
}

}  // namespace

void title::draw_round_select_preview() const {
  const eng::Instance* rs = first_of("roundselect");
  if (!rs) return;
  static const char* const first_rooms[] = {"rm_round_1", "rm_round_8", "rm_round_15", "rm_outskirts_1", "rm_bonus_1"};
  const int page = static_cast<int>(number_field(*rs, "menu", 0));
  const double bx = left_width + box_x;
  // The range test comes first because it guards the index into first_rooms. The rooms are side
  // A's whichever side is in force.
  const bool shown = page >= 0 && page < 5 && value_in_list(global.save.stages_beat, std::string(first_rooms[page]));
  if (shown) {
    draw_set_bounds(bx, 0, 1920, 1080);
    // A spin of 1 gives 10 degrees a second, a full turn in 36 seconds; the two gears have
    // opposite signs and turn against each other.
    const double turn = now_ms() / 100;
    for (const preview_layer& l : page_preview(page))
      eng::draw_sprite_ext(sprite_named(l.sprite), l.frame, bx + l.x, l.y, 1, 1, l.spin * turn, eng::c_white, 1);
    draw_reset_clip();
  }
  const int stat = sprite_named("spr_static");
  const double w = stat == eng::kNone ? 480 : eng::sprite_get_width(stat);
  const double h = stat == eng::kNone ? 360 : eng::sprite_get_height(stat);
  // With zero saturation the hue has no effect; 89.25 of 255 is a 35% grey.
  const int grey = eng::make_colour_hsv(255, 0, 89.25);
  // Two columns by three rows fill the box's area: at the fallback size, 2 * 480 = 960 and 3 * 360
  // = 1080. An unbeaten page gets opaque static, a beaten one shows through it.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      eng::draw_sprite_ext(stat, now_ms() / 60, bx + w * i, h * j, 1, 1, 0, grey, shown ? 0.55 : 1);
}

void title::on_end_step() {
  // The achievements screen opens over the extras menu, which gets no input while it is there;
  // otherwise one press could act on both.
  if (title_newgame* m = eng::rt().first<title_newgame>()) m->event_menu_input();
  if (!kind_exists("achievements"))
    if (title_extras* m = eng::rt().first<title_extras>()) m->event_menu_input();
  // The theater takes event 0 here and event 1 in on_draw_gui, unlike the screens passed to
  // draw_overlay, which draw on event 0.
  if (eng::Instance* t = first_of("theater")) t->event_user(0);
}

void title::on_draw() {
  const double sx = global.screenshake[0], sy = global.screenshake[1];
  eng::draw_sprite(sprite_named("bgr_title"), global.colorblind ? 1 : 0, sx + bg_x, sy - 10);
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(0.35);
  eng::draw_rectangle(0, 0, 1920, 1080, false);
  eng::draw_set_alpha(1);
  // Drawn in the room pass, so it lies beneath the box that on_draw_gui puts over it.
  draw_round_select_preview();
  if (start_flash) draw_prompt();
}

void title::draw_prompt() const {
  const double ms = now_ms();
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(0.4 + 0.05 * std::sin(ms / 150));
  eng::draw_rectangle(0, 772, 1920, 863, false);
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  const std::string text = "PRESS ANY BUTTON";
  constexpr double kScale = 4.5;
  // The pattern of directions each letter wobbles in: x, x, -y, x, -y, y, -x, x.
  static const int axis[8] = {0, 0, 1, 0, 1, 1, 0, 0};
  static const int sign[8] = {1, 1, -1, 1, -1, 1, -1, 1};
  // Half the scaled width left of centre. bg_x carries the prompt along with the backdrop as the
  // box slides in.
  double x = 960 + bg_x - eng::string_width(text) * kScale / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string letter(1, text[i]);
    // Neighbouring letters are 0.35 of a half turn (63 degrees) apart, so the wobble travels along
    // the text. It shifts a letter by at most one pixel and isn't added to x, so the spacing
    // doesn't drift.
    const double wob = sign[i % 8] * std::sin(ms / 85 + std::numbers::pi * static_cast<double>(i) * 0.35);
    const double dx = axis[i % 8] == 0 ? wob : 0, dy = axis[i % 8] == 1 ? wob : 0;
    eng::draw_text_transformed(x + dx, 790 + dy, letter, kScale, kScale, 0);
    x += eng::string_width(letter) * kScale;
  }
}

void title::draw_hero() const {
  if (rivold_spr == eng::kNone) return;
  // Clipped at the box's resting left edge, so a walk to or from the right vanishes there and
  // doesn't cross the menu.
  draw_set_bounds(0, 0, left_width, 1080);
  double x = rivold_x, y = rivold_y;
  if (walk && rivold_facing == 1 && hero_is("spr_title_rivold_walk")) x -= 30;
  // The added 6 keeps the bob between 0 and 12 pixels downward, never above his ground line.
  if (walk) y += std::sin(now_ms() / 80) * 6 + 6;
  // Uses the hand's own offset, so both sink at the same speed.
  if (zok_down) y += zok_hand_yoff;
  const double k = cartwheel ? 0.775 : 1;
  const double xs = rivold_xscale * rivold_facing * k, ys = rivold_yscale * k;
  eng::draw_sprite_ext(rivold_spr, rivold_ind, x, y, xs, ys, rivold_angle, eng::c_white, 1);
  if (cartwheel) eng::draw_sprite_ext(rivold_spr, rivold_ind, x, y, xs, ys, rivold_angle, eng::c_black, 0.06);
  draw_reset_clip();
}

void title::draw_hints() const {
  // The hints ride on box_x: before the slide the first sits at 1130 + 950 = 2080, beyond the
  // 1920-wide screen.
  if (kind_exists("options")) return;
  const bool keyboard = eng::input().sources().uses_keyboard(0);
  const double gy = 865;
  const struct {
    char glyph;
    double x;
    const char* word;
  } hints[] = {{'Z', 1130 + box_x, "CONFIRM"}, {keyboard ? 'X' : 'B', 1580 + box_x, "BACK"}};
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  for (const auto& h : hints) {
    draw_glyph(h.glyph, h.x, gy, 0.72, 0.72);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(1);
    eng::draw_text_transformed(h.x + 63, gy + 13, h.word, 1.8, 1.8, 0);
  }
}

void title::on_draw_gui() {
  // on_cleanup sets surf to -1, and a surface can also cease to exist, so both cases are tested
  // before drawing.
  if (surf < 0 || !eng::surface_exists(surf)) surf = eng::surface_create(1920, 1080);
  const int box = sprite_named("spr_title_box");
  const bool round_select = kind_exists("roundselect"), theater = kind_exists("theater");
  eng::surface_set_target(surf);
  // Cleared to transparent: the last frame's picture goes, and the room's drawing shows through
  // wherever nothing is painted.
  eng::draw_clear_alpha(eng::c_black, 0);
  // Only the cartwheel passes behind the logo; in all other gags he is drawn after it, in front.
  if (cartwheel) draw_hero();
  const bool filter = eng::gpu_get_texfilter();
  eng::gpu_set_texfilter(false);
  // The box's slide and the beat multiply: 0.45 at a normal bounce of 0.95 gives 0.4275.
  const double logo_k = logo_scale * logo_scale_beat;
  eng::draw_sprite_ext(sprite_named("spr_logo"), 0, logo_x, logo_y, logo_k, logo_k, 0, eng::c_white, 1);
  eng::gpu_set_texfilter(filter);
  if (!cartwheel) draw_hero();
  // Painted after the hero so that the hand covers him.
  if (zok_in) {
    const double xs = rivold_xscale * rivold_facing;
    eng::draw_sprite_ext(sprite_named("spr_title_rivold_crazy_hand"), rivold_ind, rivold_x, rivold_y + zok_hand_yoff, xs,
                         rivold_yscale, rivold_angle, eng::c_white, 1);
  }
  eng::draw_sprite(sprite_named("spr_title_rivold_wizard"), rivold_ind, left_width / 2 - 65, 1080 + wizard_yoff);
  // Last onto the surface, so the box hides whatever of the scene reaches under it. Its frame
  // follows the open screen: 1 for the round select, 2 for the theater, 0 otherwise.
  eng::draw_sprite(box, round_select ? 1 : theater ? 2 : 0, left_width + box_x, 0);
  eng::surface_reset_target();
  eng::draw_surface(surf, 0, 0);

  if (!round_select && !theater) {
    draw_hints();
    if (title_newgame* m = eng::rt().first<title_newgame>()) m->event_menu_draw();
    title_menu* tm = eng::rt().first<title_menu>();
    // The main menu shares the box with these screens, so it is drawn only when none of them is
    // open.
    if (tm && !kind_exists("title_extras") && !kind_exists("title_newgame") && !kind_exists("options")) {
      tm->event_menu_draw();
      if (global.save.campaign_beat_A && !global.input_menu_special_glyph.empty()) {
        const char code = global.input_menu_special_glyph[0];
        const double gx = tm->glyph_shakeX, gy = tm->glyph_shakeY;
        if (tm->selected == 1) draw_glyph(code, 1128 + 128 - 14 + box_x + gx, 307 - 2 + gy, 0.84, 1);
        else draw_glyph(code, 1128 + 128 + box_x + gx, 307 + gy, 0.8, 1);
      }
    }
  }
  for (const char* kind : {"achievements", "results", "roundselect"}) draw_overlay(kind);
  if (!kind_exists("achievements"))
    if (title_extras* m = eng::rt().first<title_extras>()) {
      m->event_menu_draw();
    }
  if (eng::Instance* t = first_of("theater")) t->event_user(1);
  // This veil comes after every other screen and before the options, so only what lies behind them
  // is dimmed.
  if (kind_exists("options")) {
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(0.7);
    eng::draw_rectangle(0, 0, 1920, 1080, false);
    eng::draw_set_alpha(1);
  }
  // The picture opens from the extras menu too, which has no options screen under it.
  if (eng::Instance* h = first_of("howtoplay")) h->event_user(1);
  else if (eng::Instance* o = first_of("options")) o->event_user(1);
}
