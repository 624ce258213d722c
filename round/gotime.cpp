/*
 * Times a full-screen interlude to a sound. position() supplies the clock that on_step checks
 * against the flash times, the music change and the moment to leave; leave() then picks the next
 * room through gotime_target(). The picture lies under a black layer whose alpha is flash_alpha,
 * so a flash is that layer thinning out and closing again.
 */
#include "round/gotime.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "frontend/front_draw.h"
#include "objects/by_name.h"
#include "round/winning.h"
#include "shell/game_globals.h"
#include "shell/rooms.h"
#include "shell/utilities.h"

void gotime::expose(eng::FieldTable<gotime>& f) {
  f.add("flash_count", &gotime::flash_count)
      .add("flash", &gotime::flash)
      .add("flash_alpha", &gotime::flash_alpha)
      .add("gotime_ind", &gotime::gotime_ind)
      .add("go", &gotime::go)
      .add("frames", &gotime::frames);
}

std::string gotime_target(bool bside) {
  const std::string final_room = bside ? "rm_final_b" : "rm_final";
  if (room_is_built(final_room)) return final_room;
  // When the final room is not built, the room planned to follow it is tried, and the title is the
  // last resort.
  const std::string after = plan_next_room(global, final_room, bside).target;
  return !after.empty() && room_is_built(after) ? after : "rm_title";
}

void gotime::on_create() {
  global.deaths = 0;
  eng::Audio& audio = eng::audio();
  audio.stop_all();
  global.bgmPlay = eng::kNone;
  if (const int song = audio.find_sound("bgm_finale"); song != eng::kNone)
    global.bgmPlay = audio.play(song, 100, true, 0, gotime_song_from);
  const int sting = audio.find_sound("snd_gotime");
  sound_play = sting == eng::kNone ? eng::kNone : audio.play(sting, 100, false);
  if (sound_play == eng::kNone) std::fprintf(stderr, "gotime: no sting to follow; the screen keeps its own time\n");
}

double gotime::position() const {
  const eng::Audio& audio = eng::audio();
  // The sting's own position keeps the flashes in step with what is heard. If it is missing or has
  // ended, counted frames at 60 a second take over.
  if (sound_play != eng::kNone && audio.is_playing(sound_play)) return audio.position(sound_play);
  return frames / 60.0;
}

void gotime::on_step() {
  // No freeze test: the screen is all timing.
  if (left) return;
  ++frames;
  const double p = position();
  eng::Audio& audio = eng::audio();
  // go makes this happen once; otherwise the slow gain change would be started again on every
  // step.
  if (p >= 5.75 && !go) {
    go = true;
    if (global.bgmPlay != eng::kNone) audio.set_gain(global.bgmPlay, 0.4f, 2500);
  }
  // The frame limit ends the screen even if the sound's position does not advance.
  if (p >= gotime_leave_at || frames >= gotime_leave_frames) {
    leave();
    return;
  }
  // Times are taken from the front, at most one per step, so the list has to be in ascending
  // order.
  if (!flashes.empty() && p >= flashes.front()) {
    ++flash_count;
    flash = true;
    if (flash_count == 3) gotime_ind = 1;
    flashes.erase(flashes.begin());
  }
  if (flash) {
    // A full swing of 1.2 takes 40 steps. Drawing caps the alpha at 1, so the part above 1 holds
    // the screen fully black for about 7 steps at each end of a swing that reaches 1.2.
    flash_alpha = approach(flash_alpha, 0, 1.2 / 40);
    if (flash_alpha <= 0) flash = false;
  } else {
    flash_alpha = approach(flash_alpha, 1.2, 1.2 / 40);
  }
}

void gotime::leave() {
  // Stops on_step from running again and asking for the room twice.
  left = true;
  // Undoes the lowering to 0.4, so the music enters the next room at full gain.
  if (global.bgmPlay != eng::kNone) eng::audio().set_gain(global.bgmPlay, 1);
  eng::rt().goto_room(gotime_target(global.bside));
}

void gotime::on_draw_gui() {
  eng::draw_sprite(sprite_named("spr_gotime"), gotime_ind, 0, 0);
  fill_box(0, 0, 1920, 1080, eng::c_black, std::min(flash_alpha, 1.0));
}

void register_gotime_kinds() { eng::KindRegistry::get().add<gotime, eng::Instance>("gotime"); }
