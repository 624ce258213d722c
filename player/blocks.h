#pragma once
// The terrain pieces that stand still and do something: bumpable blocks, plain one-way floors,
// stone and vanishing blocks, caution blocks that buzz when a tossed thing lands on them, belts,
// and the blocks that turn a walker back. Pieces cover 64-px cells, one per unit of scale.
#include <functional>

#include "engine/core/fields.h"
#include "player/gates.h"
#include "player/solid.h"
#include "shell/timers.h"

// A block the player bumps from below: it swells for 15 frames (up to half again its size) and
// reacts through event_hit (by default a thunk). Children set the palette, the overlay and the
// reaction.
class par_block : public solid, public animated {
 public:
  bool hit = false;
  double scale_percent = 0, xscale = 0, yscale = 0;
  int pal_sprite = -4, pal_sub = 0;
  double pal_ind = 0;
  int screen_spr = -4;
  std::function<void()> event_hit;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  // The bump from below (user event 0): restarts the swell and reacts.
  void event_bump();
  static void expose(eng::FieldTable<par_block>& f);

 protected:
  // The swell and the frame counter, without the freeze gate.
  void swell_step();
};

// A plain one-way floor. Its looks come from the tile layer unless the room gives it a sprite.
class semisolid : public onewayU {
 public:
  void on_create() override;
  void on_step() override {}
  void on_draw() override { draw_self(); }
};

// Scenery-weight stone: the frame it was placed with, in every cell.
class block_stone : public solid {
 public:
  void on_create() override;
  void on_draw() override;
};

// A block that is there for 9.5 seconds of unfrozen play, then crumbles to smoke.
class block_wait : public solid, public timer_slots {
 public:
  int life = 570;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<block_wait>& f);
};

// The vanishing block as rooms name it: a block_wait with nothing of its own.
class block_disappear : public block_wait {};

// The buzz and blink the two caution blocks share.
struct caution_light {
  int buzzer = 0;
  bool blink = false;
  void caution_step();
  // A tossed thing landed on it: buzz for 30 frames, sounding only if it was quiet.
  void event_buzz();
  // One cell per unit of x-scale centred on the block: left end, middle, right end.
  void caution_draw(const eng::Instance& self, int normal, int red) const;
};

// The two caution blocks: the same buzz on a solid and on a one-way floor.
template <class Base>
class caution_block : public Base, public caution_light {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override {
    if (n == 0) event_buzz();
  }

 private:
  int normal_ = -4, red_ = -4;
};

class caution_solid : public caution_block<solid> {};
class caution_semisolid : public caution_block<onewayU> {};

// What the two belts share: the push, its direction applied one frame after creation (so room
// code may set `force` first), and the running frame.
struct belt {
  static constexpr double base_force = 3.25;
  double force = base_force;  // px per frame added to a standing mover's x move; the sign is the way
  bool ready = false;
  double belt_frame = 0;
  void belt_step(eng::Instance& self, double direction);
  // The belt's cells from x0, `cells` wide.
  void belt_draw(const eng::Instance& self, double x0, int cells) const;
};

// A solid belt; placed mirrored it runs left.
class conveyor : public solid, public belt {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<conveyor>& f);
};

// A one-way belt; placed with frame 1 it runs left.
class conveyor_semi : public onewayU, public belt {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<conveyor_semi>& f);
};

// A wall that turns a walking player back: one who runs into it against the way it faces (the
// sign of its x-scale) leaves at 14 px per frame that way.
class reverseblock : public solid {
 public:
  void on_create() override;
  void on_draw() override;
};
