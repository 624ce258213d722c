#pragma once
// The ZOK cage catches the first falling thing whose landing line is the cage's own height and
// holds it, hidden and out of reach, until a key of its colour reaches its pipe. While a ZOK
// inside it shows its warning or panic, the cage pulses white.
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class par_carry;

class zok_cage : public eng::Instance, public animated {
 public:
  eng::Handle zok_inside, cage_anim;
  int col = -1;
  double flash = 0, flash_time = 0.35, flash_time_fast = 0.1;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_cage_catch();  // user event 0
  void event_cage_open();   // user event 1
  static void expose(eng::FieldTable<zok_cage>& f);

 private:
  bool panicked_ = false;
  void step_flash();
};

class zok_cage_anim : public eng::Instance, public timer_slots, public animated {
 public:
  eng::Handle my_cage;
  int col = 0;
  double vspd = 0, grav = 0.27, yoff = 0;
  int bounces = 0;
  double xscale = 1, yscale = 1, scale_percent = 1;
  int bounce_state = -1;
  int eyes_sprite = -4;
  double eyes_index = 0;
  double flash = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void hop();
  static void expose(eng::FieldTable<zok_cage_anim>& f);

 private:
  void land();
  void step_eyes();
};

// A falling thing meets an empty cage standing on its landing line: caught (false otherwise).
bool cage_try_catch(par_carry& thing);
// A key of `col` reached its pipe: every cage of that colour with something inside opens.
void cages_open(int col);
