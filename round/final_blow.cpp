/*
 * Plays the white-out that ends the battle as a chain of timers. Creation records the win and arms
 * the explosion timer; once the white is full on_step arms the second fade, and once that is full
 * it arms the leave timer. event_leave then goes to the ending room or, in round select, creates
 * the banner. Drawing happens in the GUI pass, where the explosions lie between two white layers.
 * final_ending is a plain timed step to the cutscene, and the kinds of the climb are registered
 * here too.
 */
#include "round/final_blow.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/io/file_area.h"
#include "objects/by_name.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/final_climb.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/save_data.h"
#include "shell/utilities.h"

namespace {

// Puts the caller's colour and alpha back afterwards, so it can be called between other draws.
void white(double alpha) {
  if (alpha <= 0) return;
  const int keep_c = eng::draw_get_colour();
  const double keep_a = eng::draw_get_alpha();
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(0, 0, 1920, 1080, false);
  eng::draw_set_colour(keep_c);
  eng::draw_set_alpha(keep_a);
}

}  // namespace

std::string finale_room(bool bside) { return bside ? "rm_final_scroll_b" : "rm_final_scroll"; }

void mark_finale_beaten(bool bside) {
  auto& beat = global.save.stages_beat;
  const std::string name = finale_room(bside);
  // A repeated win returns before the save is written as well, so the list holds no duplicate from
  // here.
  if (std::find(beat.begin(), beat.end(), name) != beat.end()) return;
  beat.push_back(name);
  // Written now: the white-out is long, and a game closed during it keeps the finale.
  save_write(eng::save_area(), global.save);
}

void final_blow::on_create() {
  get_achievement(global.bside ? "THE_END_B" : "THE_END");
  mark_finale_beaten(global.bside);
  const player* p1 = eng::rt().first<player>();
  if (p1 && p1->char_ == 1) get_achievement("WIZARD_DURODOD");
  // The slots are only filled here. Just the explosion timer starts now; on_step arms the other
  // two when their fades are complete.
  timer_boom = timer_add([this] { event_boom(); });
  timer_black = timer_add([this] {
    fade_black = true;
    if (global.bgmPlay != eng::kNone) eng::audio().set_gain(global.bgmPlay, 0, 2000);
  });
  timer_leave = timer_add([this] { event_leave(); });
  timer[static_cast<size_t>(timer_boom)] = 10;
}

// No freeze gate: the white-out runs to its end.
void final_blow::on_step() {
  screen_shake(32, 32);
  // From 0 to 1 in steps of 0.01 takes about 100 steps.
  fade_alpha = approach(fade_alpha, 1, 0.01);
  // The gap between explosions shrinks from 10 to 3, reached after about 117 steps (7 / 0.06).
  timer_delay = approach(timer_delay, 3, 0.06);
  if (fade_black) {
    fade_black_alpha = approach(fade_black_alpha, 1, 0.01);
    // Armed only when the slot reads -1 or less; otherwise the countdown would be set back to 20
    // on each step and not run out.
    if (fade_black_alpha >= 1 && timer[static_cast<size_t>(timer_leave)] <= -1) timer[static_cast<size_t>(timer_leave)] = 20;
  }
  // fade_black stays true once set, which keeps this timer from being armed a second time.
  if (fade_alpha >= 1 && timer[static_cast<size_t>(timer_black)] <= -1 && !fade_black)
    timer[static_cast<size_t>(timer_black)] = 40;
  timer_logic(timer_boom);
  timer_logic(timer_black);
  timer_logic(timer_leave);
}

void final_blow::event_boom() {
  auto& r = eng::rng();
  // The area reaches 40 px past each screen edge, so blasts also appear cut off by the border.
  auto* f = eng::rt().create_layer<final_blow_fx>(r.random_range(-40, 1960), r.random_range(-40, 1120), "Particles_Over");
  f->anim_play(random_explosion_sprite());
  const int snd = sound_named("snd_explosion");
  if (snd != eng::kNone) audio_stop_play(snd, 0, false);
  // Each explosion arms the next one, using the gap as it stands now.
  timer[static_cast<size_t>(timer_boom)] = timer_delay;
}

void final_blow::event_leave() {
  if (global.round_select) {
    const eng::KindId clear = kind_named("round_clear");
    // The fade stays full after this runs, so the leave timer can be armed again; the exists test
    // prevents a second banner.
    if (clear != eng::kNoKind && !eng::rt().exists(clear)) eng::rt().create_layer(clear, 0, 0, "Transition");
    return;
  }
  eng::rt().goto_room("rm_final_ending");
}

void final_blow::on_draw_gui() {
  white(fade_alpha);
  eng::rt().each<final_blow_fx>([](final_blow_fx* f) { f->draw_on_screen(); });
  // This layer is white too, despite the field's name. It comes after the explosions in order to
  // cover them, and before the banner and menu so that they stay visible.
  white(fade_black_alpha);
  if (eng::Instance* clear = first_of("round_clear")) clear->on_user(0);
  if (eng::Instance* menu = first_of("round_clear_select")) {
    const int keep_c = eng::draw_get_colour();
    const double keep_a = eng::draw_get_alpha();
    eng::draw_set_colour(eng::c_black);
    eng::draw_set_alpha(0.55);
    eng::draw_rectangle(0, 0, 1920, 1080, false);
    eng::draw_set_colour(keep_c);
    eng::draw_set_alpha(keep_a);
    menu->on_user(1);
  }
}

void final_blow::expose(eng::FieldTable<final_blow>& f) {
  f.add("fade_alpha", &final_blow::fade_alpha).add("fade_black", &final_blow::fade_black);
  f.add("fade_black_alpha", &final_blow::fade_black_alpha).add("timer_delay", &final_blow::timer_delay);
}

void final_ending::on_create() {
  timer_add([] {
    eng::audio().stop_all();
    eng::rt().goto_room("rm_cutscene_ending");
  });
  // The timer added above is this object's first, hence slot 0 here and in on_step.
  timer[0] = 360;
}

void final_ending::on_step() { timer_logic(0); }

void register_final_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<cam_slow, eng::Instance>("cam_slow");
  r.add<tower_wall, solid>("tower_wall");
  r.add<final_explosion, eng::Instance>("final_explosion");
  r.add<wiz_glass, eng::Instance>("wiz_glass");
  r.add<prompt_final, eng::Instance>("prompt_final");
  r.add<final_blow, eng::Instance>("final_blow");
  r.add<final_blow_fx, fx>("final_blow_fx");
  r.add<final_ending, eng::Instance>("final_ending");
}
