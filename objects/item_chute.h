#pragma once
// The parachute brings the partner's ZOK down slowly: a player who may take it gets the ZOK in
// his hands; otherwise it drifts on to the pipe line (the kill line in a room without a pipe)
// and the ZOK explodes there. Its empty chute flies off; so do the wings of a picked-up thing.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class parachute : public eng::Instance, public animated {
 public:
  double vspd = 2.25;
  std::string item;  // the kind it carries: "zok" or "zok_fat"
  int col = 0;
  bool ready = false, toggle_pause = false;
  double wave_offset = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<parachute>& f);

  // It carries a ZOK of the round (plain or fat): it has a picture and hands that ZOK over.
  bool carries_zok() const { return item == "zok" || item == "zok_fat"; }
  void event_touch(eng::Instance& player);
  void event_explode();
  // The y its bottom edge explodes at: 8 px above the room's first pipe, or the kill line.
  double explode_line() const;

 private:
  void get_ready();
  void remove();
  eng::Instance* make_item(double at_x, double at_y, int on_layer);
};

class parachute_away : public eng::Instance, public animated {
 public:
  int col = -4;
  double hspd = 4, vspd = 0, wave_offset = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<parachute_away>& f);
};

class wings_away : public eng::Instance {
 public:
  double wing_ind = 0, anim_speed = 0.35;
  int dir = 1;
  double hspd = 0, vspd = 4, wing_width = 38, wings_yoffset = -29;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<wings_away>& f);
};

// The swaying angle of a chute, in degrees.
double chute_angle(double wave_offset);
