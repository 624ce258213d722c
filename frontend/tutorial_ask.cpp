/*
 * Asks a yes or no question on a black screen, then moves to the room the answer picks. Up and
 * down move the choice; jump stores the room, sets go and starts timer slot 0, whose function
 * changes the room later. From then on go shuts off both input and drawing while the timer runs.
 * The texts are laid out once at creation, and the layout is reused by each draw.
 */
#include "frontend/tutorial_ask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "frontend/tutorial_prompts.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/render_helpers.h"
#include "shell/rooms.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

std::string tutorial_ask_target(bool yes, bool bside) {
  if (yes) return "rm_tutorial_1";
  return bside ? "rm_round_b1" : "rm_round_1";
}

void tutorial_ask::on_create() {
  my_room = tutorial_ask_target(false, global.bside);
  // The layout is measured in the current font, so the font is set before text_setup.
  eng::draw_set_font(game_font(&game_fonts::font_pixel));
  question = text_setup(" PLAY TUTORIAL?/");
  yes = text_setup("YES/");
  no = text_setup("NO/");
  // Emptied first so that the function added below is slot 0, the one on_step runs and starts.
  timer.clear();
  timer_func.clear();
  timer_add([this] {
    std::string target = my_room;
    // A target that is not built falls back to the side's first round: YES on side A without
    // rm_tutorial_1 leads to rm_round_1.
    if (!room_is_built(target)) target = tutorial_ask_target(false, global.bside);
    eng::rt().goto_room(target);
  });
}

void tutorial_ask::on_step() {
  // Runs ahead of the go check, because the countdown only matters after the answer.
  timer_logic(0);
  if (go) return;
  shake = approach(shake, 0, 0.25);
  shake_seed += 1;
  // Up and down together cancel out. The clamp stops at the ends without wrapping, and a press
  // that changes nothing makes no sound or shake.
  const int move = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  const int was = selected;
  selected = std::clamp(selected + move, 0, 1);
  if (selected != was) {
    play_named("snd_nab", 0.7, 0.9);
    // Falls by 0.25 a step, so the tremble lasts 16 steps.
    shake = 4;
  }
  // Either player answers: on a front-end screen the two are equals.
  if (input_check_pressed_all("jump")) {
    input_verb_consume_all("jump");
    play_named("snd_kaching");
    go = true;
    timer[0] = 120;
    my_room = tutorial_ask_target(selected == 0, global.bside);
  }
}

void tutorial_ask::on_draw_gui() {
  if (go) return;
  const double old_alpha = eng::draw_get_alpha();
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_black);
  eng::draw_rectangle(0, 0, 1920, 1080, false);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  const int plain = game_font(&game_fonts::font_pixel);
  const int gradient = game_font(&game_fonts::font_pixel_gradient_prop);
  eng::draw_set_font(plain);
  const double plain_h = eng::string_height("A");
  text_custom_draw(960, 400, question, 3, 60);
  // The gradient letters are drawn on a taller cell: scaled to the plain letters' height.
  eng::draw_set_font(gradient);
  const double gradient_h = eng::string_height("A");
  // With heights of 20 and 24 the scale is 3 * 20 / 24 = 2.5. A height of 0 falls back to 3, which
  // also avoids dividing by zero.
  const double gradient_scale = gradient_h > 0 && plain_h > 0 ? 3 * plain_h / gradient_h : 3;
  // The selected answer trembles after a change, in the gradient font; the other is plain white.
  eng::Rng jitter(static_cast<uint64_t>(shake_seed) * 2654435761u + 1);
  for (int row = 0; row < 2; ++row) {
    const std::vector<text_line>& lines = row == 0 ? yes : no;
    const double y = row == 0 ? 600 : 660;
    if (row != selected) {
      eng::draw_set_font(plain);
      eng::draw_set_colour(eng::c_white);
      text_custom_draw(960, y, lines, 3, 60);
      continue;
    }
    // At shake 4 each offset is a whole number from -4 to 4; at 0 the answer stands still.
    const double dx = std::round(jitter.random_range(-1, 1) * shake), dy = std::round(jitter.random_range(-1, 1) * shake);
    eng::draw_set_font(gradient);
    eng::draw_set_colour(65535);
    const bool swapped = pal_swap(sprite_named("pal_font_gradient"), 0, 1);
    // Measured in the plain font: re-centred for the gradient font's own widths.
    std::vector<text_line> shown = lines;
    // Changed on a copy: yes and no keep their plain widths for when the row is not selected.
    for (text_line& l : shown) l.width = eng::string_width(row == 0 ? "YES" : "NO");
    text_custom_draw(960 + dx, y + dy, shown, gradient_scale, 60);
    if (swapped) eng::shader_reset();
  }
  eng::draw_set_colour(eng::c_white);
  if (const int lines = sprite_named("spr_scanlines"); lines != eng::kNone)
    eng::draw_sprite_tiled_ext(lines, 0, 0, 0, 1, 2, eng::c_white, 0.25);
  eng::draw_set_alpha(old_alpha);
}

void tutorial_ask::expose(eng::FieldTable<tutorial_ask>& f) {
  f.add("selected", &tutorial_ask::selected).add("go", &tutorial_ask::go).add("my_room", &tutorial_ask::my_room);
}

void register_tutorial_ask_kinds() { eng::KindRegistry::get().add<tutorial_ask, eng::Instance>("tutorial_ask"); }
