/*
 * Sets a round up in a fixed order when its controller is created, then drives it step by step.
 * Creation ends with alarms pending: they make the blood mask, lay the bottom strips, and start
 * the song and let the timeline run. Each step counts the freeze down before it asks whether the
 * world is frozen, and that answer holds back the ZOK counter, most timers and the pause. The
 * camera, TV and meter follow in the end step. Leaving the room stops the sounds, with exceptions,
 * and cleanup releases the surfaces, the blood mask and the weather.
 */
#include "round/controller.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "round/blood_mask.h"
#include "round/round_clear.h"
#include "round/controller_trace.h"
#include "round/freeze.h"
#include "round/hud.h"
#include "round/make_named.h"
#include "round/room_dressing.h"
#include "round/round_objects.h"
#include "round/round_rooms.h"
#include "round/stage_setup.h"
#include "round/stagestart.h"
#include "round/tv.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"

namespace {

const std::string& room() { return eng::rt().room_name(); }
// On a restart the remembered hurts, the blood and the death count carry over, and the title card
// gives way to a fade, except in bonus rooms.
bool restarting() { return eng::rt().room() == global.last_room; }

double layer_depth(std::string_view name, double fallback) {
  const eng::Layer* l = eng::rt().layer(name);
  return l ? l->depth : fallback;
}
// With several markers of a kind in the room, just the first one found counts.
template <class Marker>
double marker_x(double fallback) {
  const Marker* m = eng::rt().first<Marker>();
  return m ? static_cast<double>(m->x) : fallback;
}
template <class Marker>
double marker_y(double fallback) {
  const Marker* m = eng::rt().first<Marker>();
  return m ? static_cast<double>(m->y) : fallback;
}

// 16777215 is 0xFFFFFF, white, and an alpha of 1 starts the fade fully covering. The fields are
// set by name because the fade is itself made by name.
void white_fade_in() {
  eng::Instance* fade = make_named("transition_fade", 0, 0, "Transition");
  if (!fade) return;
  std::string ignored;
  eng::set_field(*fade, "col", 16777215, &ignored);
  eng::set_field(*fade, "fade_alpha", 1, &ignored);
  eng::set_field(*fade, "state", 1, &ignored);
}

void place_footstep_markers(const controller& c) {
  // Looks up the tile set's name first, then the tile number. A miss in either gives -1, which
  // keeps unknown tiles apart from surface 0, grass.
  const FootstepSurface surface = [](const std::string& tileset, uint32_t tile) {
    const auto set = global.tile_data.find(tileset);
    if (set == global.tile_data.end()) return -1;
    const auto t = set->second.find(static_cast<int>(tile));
    return t == set->second.end() ? -1 : static_cast<int>(t->second);
  };
  std::vector<eng::Instance*> made;
  for (const FootstepMark& m : footstep_marks(eng::rt().layers(), eng::rt().room_width(), eng::rt().room_height(),
                                              global.bside, surface)) {
    if (m.surface == 0) made.push_back(eng::rt().create(eng::kind_id<footstep_grass>(), m.x, m.y, c.layer));
    else made.push_back(eng::rt().create(eng::kind_id<footstep_metal>(), m.x, m.y, c.layer));
  }
  for (eng::Instance* i : made) i->visible = false;
}

}  // namespace

void controller::expose(eng::FieldTable<controller>& f) {
  f.add("locked_x", &controller::locked_x).add("locked_y", &controller::locked_y).add("view_yoff", &controller::view_yoff);
  f.add("win", &controller::win).add("wizard_win", &controller::wizard_win).add("final_ready", &controller::final_ready);
  f.add("stage_event", &controller::stage_event).add("bossfight", &controller::bossfight).add("bgm", &controller::bgm);
  f.add("last_timestamp", &controller::last_timestamp).add("zoks_total", &controller::zoks_total);
  f.add("zoks_left", &controller::zoks_left).add("zoom", &controller::zoom);
  f.add("channel", &controller::channel).add("tv_override", &controller::tv_override).add("tv_bg_ind", &controller::tv_bg_ind);
  f.add("cam_free_x", &controller::cam_free_x).add("cam_free_y", &controller::cam_free_y);
  f.add("cam_xoff", &controller::cam_xoff).add("cam_yoff", &controller::cam_yoff);
  f.add("relative_position", &controller::relative_position).add("relative_pos_ease", &controller::relative_pos_ease);
  f.add("barrierL", &controller::barrierL).add("barrierR", &controller::barrierR);
  f.add("barrierU", &controller::barrierU).add("barrierD", &controller::barrierD);
  f.add("cam_go", &controller::cam_go).add("cam_final", &controller::cam_final).add("final_ended", &controller::final_ended);
  f.add("goodnight", &controller::goodnight).add("flash_overlay", &controller::flash_overlay);
  f.add("durodod_timer", &controller::durodod_timer).add("durodod_state", &controller::durodod_state);
  f.add("durodod_pause", &controller::durodod_pause).add("durodod_done", &controller::durodod_done);
  f.add("tv_char", &controller::tv_char).add("durodod_sprite", &controller::durodod_sprite);
  f.add("wizard_sprite", &controller::wizard_sprite);
  f.add("dollars", &controller::dollars).add("hey_ind", &controller::hey_ind).add("blood_mask", &controller::blood_mask);
}

bool controller::frozen() { return exit_freeze(*this); }

void controller::on_create() {
  const std::string& rm = room();
  const bool final_room = is_final_room(rm), final_scroll = is_final_scroll_room(rm);
  eng::Mixer& audio = eng::audio();

  // 1. The previous room's exit faded the explosions out.
  audio.set_gain(audio.find_sound("snd_explosion"), static_cast<float>(global.master_vol * global.sfx_vol), 1500);
  global.room_top = 64;
  global.tutorial_trigger = 0;
  global.playground = is_bonus_room(rm);
  controller_trace("room state");

  // 2. Weather.
  if (final_scroll) rain = make_rain();
  if (final_room) lava = make_lava(eng::rt().room_width(), eng::rt().room_height());
  controller_trace("weather");

  // 3.
  stage_event.clear();
  elements_completed_final.clear();
  // -4 means no mask yet; alarm 3 makes it.
  blood_mask = -4;
  // Final rooms never set this alarm here, so they get no blood mask from it, and its reset of
  // blood and deaths does not run there.
  if (!final_room && !final_scroll) alarm[3] = 1;
  controller_trace("blood alarm");

  // 4.-6. The room's tile layers: side-B grass, footstep markers under the side-A names, then side B's looks.
  if (!global.bside) hide_side_b_grass(eng::rt().layers());
  controller_trace("side-B grass");
  if (!final_room && !final_scroll) place_footstep_markers(*this);
  controller_trace("footsteps");
  // Has to come after the footstep markers: their surfaces are looked up by tile set name, and the
  // swap changes which sets the layers use.
  if (global.bside) swap_side_b_tilesets(eng::rt().layers(), rm);
  controller_trace("side-B tile sets");

  // 7.
  if (!restarting()) {
    // Kept on a restart, so what was remembered on the last try is still there.
    global.hurt_remember.clear();
    global.hurt_remember_players.clear();
  }
  global.orb_round = 0;
  global.coins_collected = 0;
  global.food_got = false;
  global.round = get_round(rm);
  controller_trace("round numbers");

  // 8. Camera start.
  cam_free_x = cam_free_y = false;
  const int cam = eng::view_camera(0);
  camx = eng::camera_get_view_x(cam), camy = eng::camera_get_view_y(cam);
  camw = eng::camera_get_view_width(cam), camh = eng::camera_get_view_height(cam);
  alarm[2] = 1;
  tv_override = false;
  controller_trace("camera start");

  // 9.
  global.freeze = 0;
  // A function that does nothing, not an empty std::function, which would throw when called.
  global.freeze_func = [] {};
  global.hp = global.hpmax;
  global.throw_zoks = false;
  if (final_room) {
    global.bubble = false;
    global.combo_meter = 0;
    final_cue_low = final_cue_high = false;
  }
  global.died = false;
  global.dollars_start = global.dollars;
  // Taken after the final room has zeroed the meter, so there the round's starting value is 0.
  global.combo_meter_start = global.combo_meter;
  controller_trace("freeze and health");

  // 10. Entry autosave.
  if (!global.round_select && saves_on_entry(rm) && global.event_save) global.event_save();
  controller_trace("autosave");

  // 11.
  global.onoff = 0;
  global.onoff_max = 1;
  global.onoff_min = 0;
  global.onoff_colors = {0, 1, 2, 3, 4};
  global.invincible = false;
  global.goodnight = false;
  goodnight = false;
  flash_overlay = 0;
  controller_trace("switches");

  // 12.
  show_round_layers(eng::rt().layers());
  controller_trace("layers");

  // 13.
  bossfight = false;
  stage_event.clear();
  // The order of the timer_add calls below matters. on_step runs slot 0 to timer_cam_go as one
  // range and timer_clear on its own, so timer_clear has to stay numbered above timer_cam_go.
  timer.clear();
  timer_func.clear();
  // Sets itself again each time it fires, so the flash keeps flipping once started. Nothing starts
  // it here, unlike timer_hey, which is set to 8 below.
  timer_dollars_flash = timer_add([this] {
    dollars_flash = !dollars_flash;
    timer[timer_dollars_flash] = 4;
  });
  timer_durodod = timer_add([] {});         // the partner's react, wind and toss steps
  timer_durodod_finish = timer_add([] {});  // the partner's done animation
  timer_win = timer_add([this] { next_room_step(); });
  timer_channel = timer_add([this] { channel = channel_next; });
  timer_hey = timer_add([this] {
    hey_ind = !hey_ind;
    timer[timer_hey] = 8;
  });
  timer_meter_icon_flash = timer_add([this] { meter_icon_flash = !meter_icon_flash; });
  timer_cam_go = timer_add([this] { cam_go = true; });
  timer_clear = timer_add([this] { eng::rt().create(eng::kind_id<round_clear>(), 0, 0, layer); });
  timer[timer_hey] = 8;
  hey_ind = 0;
  meter_icon_flash = false;
  durodod_state = 0;
  win = wizard_win = false;
  static_ind = 0;
  controller_trace("timers");

  // 14.
  tv_create_durodod();
  tv_create_wizard();
  // Has to follow the clearing of stage_event and the timers, which would wipe whatever it sets
  // there, and come before the intro, which reads stage_event.
  stage_setup(*this);
  // Counts from the end of the set-up, so the song is picked when bgm and the intro card are
  // already in place.
  alarm[0] = 2;
  controller_trace("stage file");

  // 15.
  global.boss_hp = -4;
  const int part = is_tower_event_room(rm) ? tower_event_part(rm) : -1;
  // Each later part of the tower event starts the boss one lower: part 0 gives 3, part 2 gives 1.
  if (part >= 0) global.boss_hp = 3 - part;
  // Stays at 1 or more even without a boss, when boss_hp is -4.
  global.boss_hpmax = global.boss_hp > 0 ? global.boss_hp : 1;
  controller_trace("boss");

  // 16. Intro.
  if (is_bonus_room(rm)) {
    // Tested first, so a bonus room shows its own card even on a restart.
    eng::rt().create_layer<stagestart_bonus>(0, 0, "Transition");
  } else if (restarting() ||
             (((stage_event == "wizard" && part > 0) || final_room) && !is_outskirts_room(rm))) {
    // Reached on a restart, in a wizard stage's tower part above 0, or in a final room. Outskirts
    // rooms come here just on a restart.
    white_fade_in();
  } else {
    eng::rt().create_layer<stagestart>(0, 0, "Transition");
  }
  controller_trace("intro");

  // 17.
  tv_bg_ind = 0;
  asset_obj = asset_obj_table();
  make_named_depth("shaders_instances", layer_depth("Player", 0) - 1);
  make_named_depth("shaders_particles_behind", layer_depth("Particles_Behind", 0) - 1);
  const eng::Layer* own = eng::rt().layer(layer);
  // When the controller's layer can't be found, its own depth stands in.
  eng::rt().create_depth<editor>(0, 0, (own ? own->depth : depth) - 1);
  controller_trace("helpers");

  // 18. Camera set-up.
  zoom = (rm == "rm_outskirts_3" || rm == "rm_outskirts_b3") ? 1.1 : 1;
  cam_xoff = cam_yoff = 0;
  // Any value below 0 makes the first cam_follow_x snap to the players instead of easing in from a
  // stale place.
  relative_position = -4;
  relative_pos_ease = 1;
  const int w = eng::rt().room_width(), h = eng::rt().room_height();
  // Without markers the barriers stand 64 px inside the room: 1920 x 1080 gives 64, 1856, 64 and
  // 1016.
  barrierL = marker_x<cambarrierL>(64);
  barrierR = marker_x<cambarrierR>(w - 64);
  barrierU = marker_y<cambarrierU>(64);
  barrierD = marker_y<cambarrierD>(h - 64);
  controller_trace("camera barriers");

  // 19. ZOK counter.
  zoks_left = zoks_total;
  zoks_leftUI = zoks_left;
  zoks_leftOffset = anim_bombfuse = bombfuse_ind = spark_pos = spark_posTo = 0;
  controller_trace("ZOK counter");

  // 20.
  global.hurt = -4;
  channel = 1;
  // Shows channel 0 for the delay, then timer_channel brings in channel_next. A second call during
  // the wait replaces both the target and the delay. That timer stands still in a freeze, so the
  // wait grows by as much.
  channel_change = [this](int to, int delay) {
    channel = 0;
    channel_next = to;
    timer[timer_channel] = delay;
  };
  dollars = global.dollars;
  dollars_flash = false;
  make_named("bg", 0, 0, "BG");
  view_surf = -4;
  controller_trace("HUD");

  // 21.
  if (final_room) {
    // One 1080 px screen above the room's bottom: a room 3240 px high starts y at 2160. The camera
    // may not go until timer_cam_go has counted its 30 steps, and those stop during a freeze.
    y = h - 1080;
    cam_go = false;
    timer[timer_cam_go] = 30;
    cam_spd = cam_final_yoff = 0;
    cam_final = final_ended = false;
  }
  final_ready = false;
  jello_bounced = false;
  event_final_jello = [this] { final_jello(); };
  controller_trace("final room");
}

void controller::on_alarm(int k) {
  eng::Mixer& audio = eng::audio();
  switch (k) {
    case 0: {  // the stage song, and the timeline may start
      const int fakeout = audio.find_sound("bgm_fakeout");
      // A song already sounding is left to play on. Final rooms don't stop their sounds when they
      // end, so a restart there need not begin the song again.
      const bool playing = (bgm != eng::kNone && audio.is_playing(bgm)) || (fakeout != eng::kNone && audio.is_playing(fakeout));
      if (!playing) {
        if (global.bgmPlay != eng::kNone && audio.is_playing(global.bgmPlay)) audio.stop(global.bgmPlay);
        const stagestart* card = eng::rt().first<stagestart>();
        // A card with a boss cutscene takes the fakeout song in place of the stage's own.
        const int song = card && card->boss_cutscene ? fakeout : bgm;
        global.bgmPlay = song == eng::kNone ? eng::kNone : audio.play(song, 100, true);
      }
      // Set whether or not a song was found, so a silent stage still gets its timeline.
      final_ready = true;
      controller_trace("alarm 0");
      break;
    }
    case 1:
      win_freeze();
      break;
    case 2: {  // the strips along the room's bottom
      const int w = eng::rt().room_width(), h = eng::rt().room_height();
      if (!eng::rt().exists<killzok>()) {
        // A strip already in the room is kept. In a room 1080 px high this one lies at 952, or at
        // 1032 when the room scrolls by itself.
        eng::Instance* s = eng::rt().create_layer<killzok>(0, global.auto_scroller ? h - 48 : h - 128, "GUI");
        // Dividing by 64 fits a strip 64 px wide to the room: 1920 px gives a scale of 30.
        s->image_xscale = w / 64.0;
      }
      if (!eng::rt().exists<pit>()) {
        eng::Instance* s = eng::rt().create_layer<pit>(0, h + 192, "GUI");
        s->image_xscale = w / 64.0;
      }
      controller_trace("alarm 2");
      break;
    }
    case 3:
      blood_mask = make_blood_mask();
      make_named_depth("blood_draw", layer_depth("Instances", depth) + 20);
      if (!restarting()) {
        global.blood.clear();
        // A part that carries on from the one before keeps its death count; other rooms entered
        // afresh start at 0.
        if (!keeps_deaths_from_previous_part(room())) global.deaths = 0;
      } else {
        restore_blood(layer);
      }
      controller_trace("alarm 3");
      break;
    default:
      break;
  }
}

void controller::on_step() {
  const std::string& rm = room();
  // 1.
  if (is_final_scroll_room(rm)) {
    const int cam = eng::view_camera(0);
    // Keeps the rain over the view. The camera is placed in the end step, so this reads where the
    // last step left it.
    eng::part_system_position(rain.system, eng::camera_get_view_x(cam), eng::camera_get_view_y(cam));
  } else if (is_final_room(rm)) {
    final_height_cues();
  }
  // 2.-4. Counted whether or not the world is frozen.
  timer_logic(timer_clear);
  // The test stops it from going below 0: a flash of 1 falls to 0.04 in 12 steps and is gone on
  // the 13th.
  flash_overlay = flash_overlay > 0.08 ? flash_overlay - 0.08 : 0;
  freeze_countdown();
  // Asked once, after the countdown, so the meter, the counter, the timers and the pause all go by
  // the same answer.
  const bool is_frozen = frozen();
  // 5. A hurt freeze keeps the shield meter in range; other freezes leave it alone.
  if (!is_frozen || global.hurt != -4) global.combo_meter = std::clamp<double>(global.combo_meter, 0, global.combo_meter_max);
  // 6.-7.
  if (!is_frozen) zok_counter_step();
  // Called in a freeze too. timeline_fired_at keeps a clock that is held on one time from firing
  // it again.
  timeline_step();
  // 8. A combo tally still running holds the next-room step back.
  if (!is_frozen) {
    // timer_clear was counted above and lies past the end of this range, so it never counts twice
    // in a step.
    for (int k = 0; k <= timer_cam_go; ++k)
      if (k != timer_win || !kind_exists("fx_combo_bar")) timer_logic(k);
  }
  // 9. Pause.
  if (!is_frozen && !kind_exists("paused") && !eng::rt().exists<stagestart>() && !win && !kind_exists("player_death") &&
      (eng::input().verbs().pressed("start", 0) || eng::input().verbs().pressed("start", 1)))
    make_named_depth("paused", layer_depth("Transition", depth));
}

void controller::on_end_step() {
  // Done in the end step, after the players have moved, so the camera doesn't trail them by a
  // step.
  camera_step();
  tv_animate(*this);
  hud_meter_step(*this);
}

void controller::on_room_end() {
  global.map_path_data.clear();
  if (room() == "rm_tutorial_7") {
    // The meter and bubble from this tutorial room don't go along into the next one.
    global.combo_meter = 0;
    global.bubble = false;
  }
  if (is_final_room(room())) return;
  // The bonus songs play on into the next room; everything else stops.
  eng::Mixer& audio = eng::audio();
  // Walks every sound asset, so effects still ringing are cut as well as the stage song.
  for (int a = 0; a < audio.sound_count(); ++a)
    if (!is_bonus_song(a)) audio.stop(a);
}

void controller::on_cleanup() {
  if (eng::surface_exists(surf_gui)) eng::surface_free(surf_gui);
  if (eng::surface_exists(view_surf)) eng::surface_free(view_surf);
  if (eng::surface_exists(surf_sink)) eng::surface_free(surf_sink);
  // Back to -4, so no later test can take a freed surface's number for a live one.
  surf_gui = view_surf = surf_sink = -4;
  free_blood_mask(blood_mask);
  blood_mask = -4;
  free_weather(rain);
  free_weather(lava);
  rain = lava = {};
  global.elements.clear();
}

void controller::win_freeze() {
  // Set when alarm 1 fires. Instances on list_ignorefreeze are meant to go on through these 30
  // steps.
  global.freeze = 30;
  for (const char* kind : {"fx_combo", "score", "pipe", "pipebox"}) {
    const eng::KindId k = kind_named(kind);
    // A kind that isn't registered is passed over.
    if (k == eng::kNoKind) continue;
    // Takes just the instances that exist now: one created during the freeze isn't on the list.
    eng::rt().each(k, [](eng::Instance* i) { global.list_ignorefreeze.push_back(i->id()); });
  }
}
