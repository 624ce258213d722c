#pragma once
// The bonus round: a 20-second crate round run by `bonus_controller` (placed in each bonus room)
// after the count-in of `stagestart_bonus`. When the clock runs out, a death happens or the last
// crate breaks, everything holds still, the coins are tallied one by one, the verdict is given
// (perfect, crates left, or epic fail) and a jump moves on to the act's story cutscene.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/text_markup.h"
#include "shell/timers.h"

class bonus_controller : public eng::Instance, public timer_slots {
 public:
  double time = 20;  // seconds left
  bool ended = false;
  std::vector<std::string> freeze_objects = {"par_player", "par_enemy", "buzzsaw"};
  bool screen_results = false;
  double overlay_alpha = 0;
  int coins_tallied = 0;
  double coin_y = 0, coin_vspd = 0;
  double coin_jump = 10.25, coin_grav = 1.6;
  double coin_dist_real = 0, coin_dist_smooth = 0;
  bool epic_fail = false, bonus = false, ok_sound_played = false;
  bool verdict_given = false;  // the verdict slot has run: it is not armed again
  double ease_timer = -1, scale_ease = 2;
  double text_y = 1200;
  bool go = false;
  double go_alpha = 0;
  bool left_room = false;
  int bgm_play = -4;
  std::string next_room;  // where the move on leads, once it has started
  std::vector<text_line> text_perfect;

  // Slots, named by the fields holding their numbers.
  int timer_results = 0, timer_tally = 1, timer_verdict = 2, timer_spare = 3, timer_go = 4;

  void on_create() override;
  void on_alarm(int k) override;
  void on_step() override;
  void on_room_end() override;

  // Clears the bonus hold on every instance of freeze_objects (the count-in's end).
  void event_unfreeze();
  // Puts the bonus hold on every instance of freeze_objects.
  void event_hold();
  // The clock and, once the results are up, the veil, players, coins and verdict; drawn straight
  // on the screen by the round controller after its frame (bonus_draw.cpp).
  void event_draw_overlay();

  static void expose(eng::FieldTable<bonus_controller>& f);

 private:
  void end_round();
  void after_end_step();
  void show_results();
  void tally();
  void verdict();
  void move_on();
  void play_voice(int voice_case);
};

// The bonus controller of the room, or null.
bonus_controller* room_bonus_controller();
// The count-in, the controller: registered by the round's kinds table.
void register_bonus_kinds();
