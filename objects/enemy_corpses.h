#pragma once
// What a defeated enemy leaves: the squashed body of a stomp (`stomped`), which twitches for half a
// second and puffs away, and the body knocked off by a spin, a blast or a hazard (`spun`), which
// tumbles toward the view, darkening, until it falls out of the room.
#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class par_enemy;

class stomped : public eng::Instance, public timer_slots, public animated {
 public:
  eng::Handle hitBy;
  int loop_from = 0;      // the frame each repeat of the animation starts from
  bool vanish = false;    // gone at the animation's end instead of after 30 steps
  int age = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<stomped>& f);
};

class spun : public eng::Instance, public animated {
 public:
  int facing = 1;
  double hspd = 0, vspd = -4, grav = 0.2;
  double scale = 1, darkness = 0, deathMult = 1.15, angle = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<spun>& f);
};

// The frame a corpse animation repeats from, by sprite; -1: it vanishes at its end.
int corpse_loop_frame(int sprite);

stomped* make_stomped_corpse(const par_enemy& e, int sprite);
