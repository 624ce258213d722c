/*
 * Runs the list menus: on_step advances the pop-in, event_menu_input moves the highlight and runs
 * the chosen row's function, and event_menu_draw paints the box and then the rows once ready is
 * set. Hosts call the last two directly or through on_user. Labels double as keys:
 * menu_label_shown turns a settings label into text with its live value and a scale that makes it
 * fit. menu_move gives the same kind of input to pages that are not menu objects, with a highlight
 * that wraps.
 */
#include "frontend/menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/gfx/graphics.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// The side bar's shake is decoration: it must not move the game's own random numbers.
eng::Rng& shake_rng() {
  // The seed is fixed and the generator lives for the whole run, so the shake draws from its own
  // sequence.
  static eng::Rng r(0x3e9u);
  return r;
}

std::string on_off(bool on) { return on ? "ON" : "OFF"; }

// Rounding matters because 0.29 * 100 comes out just under 29 and a plain cast would show 28.
std::string percent(double volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))); }

// Scale shrinks as text grows: width 13 over 26 characters gives 0.5. Empty text gives 1, which
// avoids dividing by zero.
double by_length(double width, const std::string& text) {
  return text.empty() ? 1 : width / static_cast<double>(text.size());
}

}  // namespace

void menu::on_create() {
  // Both tables are emptied here, so a child has to add its rows after calling this.
  options.clear();
  options_event.clear();
  selected = 0;
  deac = false;
  ready = false;
  frame = 0;
  box_xscale = {1.3, 0.8, 1.14, 1.025, 1};
  box_yscale = {0.5, 1.4, 1.14, 0.925, 1};
  box = true;
  paused_ind = 1;
  xoff = yoff = 0;
  options_draw_max = 5;
  bar_shake = 0;
  shake_row = -1;
  glyph_shakeX = glyph_shakeY = 0;
}

void menu::set_ready_now() {
  ready = true;
  frame = 4;
}

void menu::on_step() {
  frame = approach(frame, 4, 1.0 / 3);
  // Thirds sum to a hair under 4.
  if (frame > 4 - 1e-9) frame = 4;
  if (frame == 4) ready = true;
  // A shake set to 1 dies away in fifteen steps.
  bar_shake = approach(bar_shake, 0, 1.0 / 15);
}

void menu::event_menu_input() {
  // The empty check also protects the clamp below, whose upper bound would be -1 with no rows.
  if (deac || options.empty()) return;
  const int move = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  // The highlight stops at either end, and up and down pressed together cancel out.
  selected = std::clamp(selected + move, 0, static_cast<int>(options.size()) - 1);
  if (input_check_pressed_all("jump")) {
    const size_t row = static_cast<size_t>(selected);
    // The row's function may rewrite the table; run a copy.
    if (row < options_event.size() && options_event[row]) {
      const std::function<void()> fn = options_event[row];
      fn();
    }
    input_verb_consume_all("jump");
  }
}

int menu::bar_frame(int) const { return 0; }

void menu::on_user(int n) {
  if (n == 0) event_menu_input();
  if (n == 1) event_menu_draw();
}

double menu_view_width() { return global.playground ? 1920 : 1408; }

void menu::event_menu_draw() {
  const double ms = eng::clock().current_time_ms();
  const double view_w = menu_view_width();
  if (global.playground) {
    const int stat = sprite_named("spr_static");
    eng::draw_sprite_tiled(stat, ms / 50, 0, 0);
    // The second pass, in black at 0.7, darkens the static drawn just before it.
    eng::draw_sprite_tiled_ext(stat, ms / 50, 0, 0, 1, 1, eng::c_black, 0.7);
  }
  const double cx = view_w / 2 + xoff, cy = 540 + yoff;
  if (box) {
    const int spr = sprite_named("spr_paused");
    // The fraction is dropped, so a frame of 1.67 uses entry 1; the clamp keeps the index inside
    // the five scales.
    const size_t f = static_cast<size_t>(std::clamp(static_cast<int>(frame), 0, 4));
    eng::draw_sprite_ext(spr, 0, cx, cy, box_xscale[f], box_yscale[f], 0, eng::c_white, 1);
    // The alpha swings between 0.7 and 1, and the cap holds it at 1 for the half of each wave
    // where the sine is positive.
    eng::draw_sprite_ext(spr, paused_ind, cx, cy, box_xscale[f], box_yscale[f], 0, eng::c_white,
                         std::min(1.0, 1 + 0.3 * std::sin(ms / 270)));
  }
  if (!ready) return;
  const int bar = sprite_named("spr_paused_bar");
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  const bool fullscreen = eng::window_get_fullscreen();
  const int rows = static_cast<int>(options.size());
  // The loop counts bars, not rows: with three rows and a maximum of five, the last two bars are
  // drawn empty and darkened, while rows past the maximum are not drawn.
  for (int i = 0; i < options_draw_max; ++i) {
    const double y = cy - 45 + 94.0 * i;
    const bool lit = i == selected;
    const double text_scale = lit ? 2.5 : 2.2, bar_scale = lit ? 1.07 : 1;
    const int bar_ind = i < rows ? bar_frame(i) : 0;
    double sx = 0, sy = 0;
    if (i < rows && (bar_ind != 0 || i == shake_row)) {
      sx = static_cast<double>(shake_rng().irandom_range(-8, 8)) * bar_shake;
      sy = static_cast<double>(shake_rng().irandom_range(-8, 8)) * bar_shake;
      // Only a bar with a side frame passes its shake on to the host's glyph; shake_row moves its
      // own bar and text alone.
      if (bar_ind != 0) {
        glyph_shakeX = sx;
        glyph_shakeY = sy;
      }
    }
    const double bx = cx + 9 + sx, by = y + sy;
    eng::draw_sprite_ext(bar, bar_ind, bx, by, bar_scale, bar_scale, 0, eng::c_white, 1);
    if (!lit) eng::draw_sprite_ext(bar, bar_ind, bx, by, bar_scale, bar_scale, 0, eng::c_black, 0.15);
    if (i >= rows) {
      eng::draw_sprite_ext(bar, bar_ind, bx, by, bar_scale, bar_scale, 0, eng::c_black, 0.5);
      continue;
    }
    const menu_shown shown = menu_label_shown(options[static_cast<size_t>(i)], global, fullscreen);
    const double scale = text_scale * shown.factor;
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(1);
    eng::draw_text_transformed(cx + 10 + sx, y + 5 + sy, shown.text, scale * (i == 2 ? 0.95 : 1), scale, 0);
    // Drawn after the text so that an unlit row's label is dimmed along with its bar.
    if (!lit) eng::draw_sprite_ext(bar, bar_ind, bx, by, bar_scale, bar_scale, 0, eng::c_black, 0.2);
  }
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
}

// Labels are matched exactly, so renaming a settings row in a menu means changing it here too; an
// unmatched label is shown as it is at factor 1.
menu_shown menu_label_shown(const std::string& label, const game_globals& g, bool fullscreen) {
  auto fit = [](std::string text, double width) {
    // The factor is worked out before the text is moved into the result.
    const double f = by_length(width, text);
    return menu_shown{std::move(text), f};
  };
  if (label == "ZIREZA'V OVORARI" || label == "REMAP KEYBOARD") return {label, 0.85};
  if (label == "RESET PAD DEFAULT") return {label, 0.75};
  if (label == "RESOLUTION") {
    // A stored index outside the table is pulled to its nearest end. For 1920X1080 the text has 21
    // characters, so the factor is 13 / 21, about 0.62.
    const size_t r = static_cast<size_t>(std::clamp(g.resolution, 0, static_cast<int>(resW.size()) - 1));
    return fit("RESOLUTION: " + std::to_string(resW[r]) + "X" + std::to_string(resH[r]), 13);
  }
  if (label == "FULLSCREEN") return fit("FULLSCREEN: " + on_off(fullscreen), 12.5);
  if (label == "COLORBLIND") return fit("COLORBLIND: " + on_off(g.colorblind), 13);
  if (label == "VSYNC") return {"VSYNC: " + on_off(g.vsync), 1};
  if (label == "MASTER") return {"MASTER VOL: " + percent(g.master_vol) + "%", 0.83};
  if (label == "BGM") return {"BGM VOL: " + percent(g.bgm_vol) + "%", 1};
  if (label == "SFX") return {"SFX VOL: " + percent(g.sfx_vol) + "%", 1};
  if (label == "VOICE") return fit("VOICE CLIPS: " + on_off(g.voice_clips), 13);
  if (label == "PAD DEADZONE") {
    static const char* const names[] = {"LOW", "NORMAL", "HIGH"};
    return fit(std::string("PAD DEADZONE: ") + names[std::clamp(g.deadzone, 0, 2)], 13);
  }
  return {label, 1};
}

void menu_move(const menu_page& page, int& selected_option) {
  const int rows = static_cast<int>(page.options.size());
  if (rows == 0) return;
  const int y = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  if (y != 0) {
    play_named("snd_nab");
    selected_option += y;
    // With three rows, down from 2 gives 3 and wraps to 0, and up from 0 gives -1 and wraps to 2.
    if (selected_option >= rows) selected_option = 0;
    if (selected_option < 0) selected_option = rows - 1;
  }
  // Catches a highlight the caller kept from a longer page, even when nothing was pressed.
  selected_option = std::clamp(selected_option, 0, rows - 1);
  if (input_check_pressed_all("jump")) {
    play_named("snd_thunk");
    const size_t row = static_cast<size_t>(selected_option);
    if (row < page.functions.size() && page.functions[row]) {
      // Runs a copy, so the function may replace the page it came from.
      const std::function<void()> fn = page.functions[row];
      fn();
    }
    input_verb_consume_all("jump");
  }
}

void menu::expose(eng::FieldTable<menu>& f) {
  f.add("selected", &menu::selected)
      .add("deac", &menu::deac)
      .add("ready", &menu::ready)
      .add("frame", &menu::frame)
      .add("box", &menu::box)
      .add("paused_ind", &menu::paused_ind)
      .add("xoff", &menu::xoff)
      .add("yoff", &menu::yoff)
      .add("options_draw_max", &menu::options_draw_max)
      .add("bar_shake", &menu::bar_shake);
}

void register_menu_kinds() { eng::KindRegistry::get().add<menu, eng::Instance>("menu"); }
