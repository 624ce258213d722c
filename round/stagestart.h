#pragma once
// The title card that opens a round entered for the first time: black, the round's title and the
// act name shaking, then an iris opening on player 1 while the players taunt. In the first part of
// a tower event the card is cut short by the Wizard's cut-in (`stagestart_boss`).
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

// The 0-based number of a bonus room (0, 1, 2 on either side); -1 for every other room.
int get_bonus(std::string_view room);
// The card's title: "ROUND 3", "ROUND 3B", "TUTORIAL 2", "FINAL ROUND", ...
std::string stage_title(std::string_view room, int round, bool bside);
// The act name's x scale: long names are squeezed to fit the card.
double act_name_xscale(std::string_view room, std::string_view act_name);

class stagestart : public eng::Instance, public timer_slots {
 public:
  int state = 0;  // 0 card, 1 iris opening, 2 iris widening and fading
  double fade_alpha = 1;
  int surf = -4;
  double radius = 0, radius_add = 0, spd = 0.3;
  bool skipped = false;
  bool boss_cutscene = false;  // the Wizard cuts in; the fake-out song plays meanwhile
  bool display_act = true;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_cleanup() override;

  static void expose(eng::FieldTable<stagestart>& f);

 private:
  void next_state();
  void cut_to_wizard();
};

class stagestart_boss : public eng::Instance, public timer_slots {
 public:
  int surf = -4;
  double fade_alpha = 1;
  int flicks = 0;
  double radius = 0;
  bool laugh = false, laughing = false;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_cleanup() override;
  void on_user(int k) override;

  // The Wizard's intro pictures are over: he laughs 45 steps later (once).
  void event_laugh();
  // The laugh picture is over: 45 steps later the TV goes back to the partner.
  void event_laugh_over();

  static void expose(eng::FieldTable<stagestart_boss>& f);
};
