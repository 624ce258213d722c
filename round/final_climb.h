#pragma once
// The pieces of the final climb that are not the Wizard himself: the markers that hold the
// climbing camera while tower walls stand in view, the walls, the decoration blasts along the
// shaft, the glass in front of the Wizard and the spin prompt shown before the first throw.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "player/solid.h"
#include "shell/timers.h"

// One of the five ZOK-coloured explosions, at random.
int random_explosion_sprite();

// Invisible. Once the view's top passes it, the lava rises; the camera halts while a wall stands
// at or below the view's top and moves on 30 steps after the last one there is gone.
class cam_slow : public eng::Instance, public timer_slots {
 public:
  bool done = false, slowed = false, ready = false;
  int timer_ready = 0, timer_release = 1;
  void on_create() override;
  void on_step() override;
  void release();
  static void expose(eng::FieldTable<cam_slow>& f);
};

// A wall of the tower, broken by the blasts of thrown ZOKs; an orange on/off block standing
// present beside it, toward the room's centre, shields it.
class tower_wall : public solid {
 public:
  int hp = 7;
  double shake = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_hit();
  bool left_half() const;
  static void expose(eng::FieldTable<tower_wall>& f);

 private:
  std::vector<int> blasts_seen_;  // one blast is one hit, even while the world is frozen
};

// A blast along the shaft, standing still until the view comes within 200 px of it.
class final_explosion : public eng::Instance, public animated {
 public:
  bool ready = false, played = false;
  int age = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<final_explosion>& f);
};

// The glass case in front of the Wizard: the first blast shatters it.
class wiz_glass : public eng::Instance {
 public:
  bool shattered = false;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void event_shatter();
  static void expose(eng::FieldTable<wiz_glass>& f);
};

// The pulsing spin glyph over the players, until the first ZOK is conjured.
class prompt_final : public eng::Instance, public timer_slots {
 public:
  bool prompt = false, ready = false;
  double pulse = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<prompt_final>& f);
};

