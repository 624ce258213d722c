/*
 * Counts a bonus room in with a single timer slot that re-arms itself. Each `tick` lowers `go` and
 * restarts the pop animation, which `on_step` advances and `on_draw_gui` draws. The tick that
 * takes `go` below 0 starts the song, asks the room's bonus controller to lift its hold and
 * destroys this object, which in turn lets the round's clock run.
 */
#include "round/bonus_countdown.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text.h"
#include "objects/by_name.h"
#include "round/bonus_controller.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/persistent.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"

namespace {

int outline_font_of_game() {
  const persistent* p = eng::rt().first<persistent>();
  return p ? p->fonts.font_pixel_outline : -1;
}

}  // namespace

void stagestart_bonus::expose(eng::FieldTable<stagestart_bonus>& f) {
  f.add("go", &stagestart_bonus::go).add("go_percent", &stagestart_bonus::go_percent);
  f.add("go_alpha", &stagestart_bonus::go_alpha).add("go_scale", &stagestart_bonus::go_scale);
}

void stagestart_bonus::on_create() {
  // The first tick lowers this before anything shows, so 4 leads to "3" and 1 leads straight to
  // "GO!". The beats fall at 80, 130, 180 and 230, with the start at 280; in round select "GO!" is
  // at 80 and the start at 130.
  go = global.round_select ? 1 : 4;
  timer_add([this] { tick(); });
  timer[0] = bonus_count_first;
}

void stagestart_bonus::tick() {
  go -= 1;
  go_percent = 0;
  eng::Audio& audio = eng::audio();
  if (go >= 1) {
    timer[0] = bonus_count_gap;
    if (const int s = sound_named("snd_coin"); s != eng::kNone) audio_stop_play(s, 10, false);
  } else if (go == 0) {
    timer[0] = bonus_count_gap;
    if (const int s = sound_named("snd_wrongbuzzer"); s != eng::kNone) audio.play(s, 10, false);
  } else {
    const int song = sound_named(global.bside ? "bgm_bonus_b" : "bgm_bonus");
    if (song != eng::kNone) global.bgmPlay = audio.play(song, 100, true);
    if (bonus_controller* b = room_bonus_controller()) b->event_unfreeze();
    eng::rt().destroy(this);
  }
}

void stagestart_bonus::on_step() {
  timer_logic(0);
  // The last tick destroys this object from inside `timer_logic`, so the animation must not go on.
  if (!alive()) return;
  go_percent = approach(go_percent, 1, 0.1);
  go_alpha = use_curve("curve_ease", go_percent, "ease_in", 0, 1);
  go_scale = use_curve("curve_ease", go_percent, "ease_in", 2, 1);
}

void stagestart_bonus::on_draw_gui() {
  if (!eng::gfx().ready()) return;
  // Hides the starting value, 4 or 1, during the wait before the first beat.
  if (go > 3 || go < 0 || (global.round_select && go > 0)) return;
  const int font = outline_font_of_game();
  if (font >= 0) eng::draw_set_font(font);
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_middle);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(go_alpha);
  double x = 960, y = 540;
  if (go == 0) {
    // "GO!" shakes; the jitter has its own generator, so drawing never changes the game's draws.
    static const int offsets[] = {-2, -1, 1, 2};
    // The offsets hold no 0, so "GO!" sits 1 or 2 px off centre on both axes in each frame.
    x += offsets[text_jitter_rng().irandom(3)];
    y += offsets[text_jitter_rng().irandom(3)];
  }
  const double s = 5.5 * go_scale;
  eng::draw_text_transformed(x, y, go == 0 ? std::string("GO!") : std::to_string(go), s, s, 0);
  eng::draw_set_alpha(1);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
}
