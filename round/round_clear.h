#pragma once
// The round-clear banner and, in round-select play, its PLAY AGAIN / RETURN menu. Neither draws
// itself: the round controller (or the Wizard battle's final blow) draws them from its GUI draw.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "frontend/menu.h"
#include "shell/timers.h"

class round_clear : public eng::Instance, public timer_slots {
 public:
  double hue = 0;
  bool in_tutorial = false;
  bool win_pose = false;  // the players swap their idle pose for the win pose
  int voice_asset = -4;   // the cheer, or none
  std::string msg;
  bool slide_msg = false;
  double slide_x = -1350;
  bool checkmark = false;
  double percent_checkmark = 0;
  bool save_failed = false;  // the round-select save did not reach the disk: said once, on the banner

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_user(int n) override;  // 0: event_draw_overlay
  void event_draw_overlay();

  static void expose(eng::FieldTable<round_clear>& f);

 private:
  void hold_over();
};

class round_clear_select : public menu {
 public:
  bool play_again = false;  // chosen: the room change counts as a first entry

  void on_create() override;
  void on_begin_step() override;
  void on_room_end() override;
  void event_play_again();
  void event_return();
};

// ---- the rules by room, as tables

// The achievement a room's clear grants, "" for none.
std::string round_clear_achievement(std::string_view room);
// The name recorded as beaten: the third part of the first three tower events counts for its first.
std::string round_clear_beaten_name(std::string_view room);
// Rooms whose clear moves on even in round-select play: the first two parts of the first three
// tower events and the final-scroll rooms.
bool round_clear_continues(std::string_view room);
// Where PLAY AGAIN starts: a tower event's first part, the final-scroll room before a final room.
std::string round_clear_play_again_room(std::string_view room);
// The cheer's pool: the announcer after a tower's fall, both heroes' lines with two players, else
// the chosen hero's; none in the tutorial.
std::vector<std::string_view> round_clear_cheers(std::string_view room, bool tutorial, int players, int character);

// The controller's overlays over its frame: the menu's veil and rows, then the banner.
void draw_round_clear_overlays();

void register_round_clear_kinds();
void register_round_clear_select_kinds();  // after the list menu's parent
