#pragma once
// The splash screens between the boot and the title: a joke, the studio card, and the
// explosion that blows the title open.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "shell/timers.h"

// A timed screen: after its time (or a jump) it fades to my_room.
class par_disclaimer : public eng::Instance, public timer_slots {
 public:
  std::string my_room;
  int delay = 90;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  // What the screen does when its time is up.
  virtual void event_time_up();
};

class disclaimer : public par_disclaimer {
 public:
  std::string splash;
  double hue = 0;
  int heading_font = -1;

  void on_create() override;
  void on_draw_gui() override;
  void on_room_end() override;

  static void expose(eng::FieldTable<disclaimer>& f);
};

class logo : public par_disclaimer {
 public:
  void on_create() override;
  void event_time_up() override;
};

// Survives the change to the title and burns out over it.
class explosion_hq : public eng::Instance, public animated {
 public:
  double scale = 1;
  bool left = false;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  static void expose(eng::FieldTable<explosion_hq>& f);
};

// The nine lines the disclaimer picks from.
const std::vector<std::string>& disclaimer_jokes();
