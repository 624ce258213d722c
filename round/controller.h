#pragma once
// The round controller: one per gameplay room, living as long as its room. It resets the round's
// share of the game-wide state, loads the stage file, picks the intro, starts the song, counts
// the freeze down, runs its timers and alarms and hosts the round's HUD, TV and camera state.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "round/weather.h"
#include "shell/timers.h"

class controller : public eng::Instance, public timer_slots {
 public:
  // ---- set by an instance's creation code
  double locked_x = -4, locked_y = -4;  // a fixed camera position when not -4
  double view_yoff = 0;

  // ---- round state
  bool win = false, wizard_win = false;
  bool final_ready = false;  // the timeline may run
  std::string stage_event;   // "wizard", "bossfight", or empty for an ordinary round
  bool bossfight = false;
  int bgm = -4;              // sound asset of the stage song
  nlohmann::json paths = nlohmann::json::array();
  int64_t last_timestamp = 0;
  int zoks_total = 0, zoks_left = 0;
  std::vector<std::vector<std::string>> asset_obj;
  std::vector<int> elements_completed_final;
  std::map<int, eng::Handle> land_id_obj;  // moving platforms by landing id
  double zoom = 1;

  // ---- timer slots, named by the fields holding their numbers
  int timer_dollars_flash = 0, timer_durodod = 1, timer_durodod_finish = 2, timer_win = 3, timer_channel = 4,
      timer_hey = 5, timer_meter_icon_flash = 6, timer_cam_go = 7, timer_clear = 8;

  // ---- TV
  int channel = 1, channel_next = 1;
  bool tv_override = false;
  int tv_bg_ind = 0;  // 1 mall, 2 factory, 3 outskirts (set by the world background)
  double static_ind = 0;
  int durodod_state = 0;
  bool durodod_pause = false;
  int wizard_sprite = -4;
  int tv_x = 1408;
  int tv_char = 1;  // the partner on the TV: 0 the hero, 1 Durodod
  int tv_char_dig = -4, tv_char_toss = -4, tv_char_brb = -4;
  int durodod_sprite = -4;
  double durodod_sub = 0;
  int durodod_item = 0, durodod_itemspd = 1;
  int durodod_element = -4;  // index into global.elements of the ZOK the partner holds
  bool durodod_done = false;
  double wizard_sub = 0, wizard_speed = 1, wizard_flash = 0;
  bool wizard_blink = true;

  // ---- stage timeline
  int64_t durodod_timer = 0;  // the stage clock
  bool durodod_set_finishtimer = false;
  int64_t timeline_fired_at = -1;  // a held clock fires its time once

  bool final_cue_low = false, final_cue_high = false;  // the final room's two TV height cues given

  // ---- camera
  bool cam_free_x = false, cam_free_y = false;
  double cam_xoff = 0, cam_yoff = 0;
  double camx = 0, camy = 0, camw = 1920, camh = 1080;
  double relative_position = -4, relative_pos_ease = 1;
  double barrierL = 64, barrierR = 1856, barrierU = 64, barrierD = 1016;
  bool cam_go = false, cam_final = false, final_ended = false, jello_bounced = false;
  double cam_spd = 0, cam_final_yoff = 0;

  // ---- HUD
  int surf_gui = -4, view_surf = -4;
  int surf_sink = -4;  // one pixel: where the panel draws while a full-width view covers it
  double dollars = 0;  // the dollars shown
  bool dollars_flash = false;
  int zoks_leftUI = 0;
  double zoks_leftOffset = 0, spark_pos = 0, spark_posTo = 0, anim_bombfuse = 0, bombfuse_ind = 0;
  int hey_ind = 0;
  bool meter_icon_flash = false;
  bool goodnight = false;
  double flash_overlay = 0;
  int blood_mask = -4;  // sprite made from the room's solid layers

  // ---- weather
  WeatherSystem rain, lava;

  // ---- methods other objects call
  std::function<void(int channel, int delay)> channel_change;
  std::function<void()> event_final_jello;
  std::function<void()> event_durodod_unpause;
  std::function<void()> durodod_toss, durodod_animend, wizard_animend;
  void char_reload();
  void event_round_won() { on_user(0); }
  void on_user(int k) override;

  // The features built on the controller, each in a file of its own: the TV (tv.cpp), the stage
  // timeline (timeline.cpp), winning and the next room (winning.cpp), the camera (camera.cpp).
  void tv_create_durodod();
  void tv_create_wizard();
  void timeline_step();
  void zok_counter_step();  // the dollar sparkles, the ZOK counter and its win test
  void camera_step();
  void next_room_step();
  void final_height_cues();
  void final_jello();
  void tv_draw();  // the TV's picture in the panel, drawn at the start of the HUD

  // Three steps after the win: a short freeze through which the last pipe entries play on.
  void win_freeze();

  void on_create() override;
  void on_alarm(int k) override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;      // edge markers and the final rooms' tints (hud.cpp)
  void on_draw_gui() override;  // the composed frame (hud.cpp)
  void on_room_end() override;
  void on_cleanup() override;

  static void expose(eng::FieldTable<controller>& f);

  // Whether the world is frozen for the controller itself (the freeze gate, asked as the controller).
  bool frozen();
};
