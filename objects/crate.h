#pragma once
// Breakable boxes: solid to everything, a hit from a player or a blast breaks them (metal ones
// take two), and a broken one bursts into shards and lets out what it holds. A crate waits hidden
// until no player or enemy stands where it would appear. Every kind of the family is `crate` with
// another look and other numbers (crate_look).
#include <string>

#include "engine/core/fields.h"
#include "player/physics.h"
#include "player/solid.h"

// What tells the crate kinds apart.
struct crate_look {
  const char* sprite;
  int size;  // px, square
  int hp;
  double grav;
  bool jumpable;
  const char* break_sound;
  const char* shards;
  double strength;  // screen shake and break gain
  const char* item;
  double wing_width;
};

class crate : public solid, public mover {
 public:
  int hp = 1;
  std::string item = "coin";  // "none": nothing
  bool jumpable = true;
  std::string break_sound = "snd_break_wood";
  bool ready = false, wings = false;
  double wing_width = 61, wing_ind = 0, wings_sin = 0, time = 0, angle = 0;
  double xstart = 0, ystart = 0;
  double strength = 0.5;
  int size = 96;
  int shard_sprite = -4;
  int steps = 0;  // unfrozen steps since creation

  crate() { set_look(crate_look_of("crate")); }
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_cleanup() override { list_ignore.clear(); }

  // One hit; the last one breaks the crate (it is destroyed then).
  virtual void event_break();
  // Appears when the spot is clear of players and enemies; true once it has.
  bool event_ready();
  // A hit from a player's contact: at most one a step, so a player pressing on a two-hit crate
  // through several pixels of one move does not spend both.
  void event_contact_hit();
  int last_contact_step = -1;
  void event_smoke();
  double centre_x() const { return x + size / 2.0; }
  double centre_y() const { return y + 1 - size / 2.0; }

  static const crate_look& crate_look_of(const char* kind);
  static void expose(eng::FieldTable<crate>& f);

 protected:
  void set_look(const crate_look& l);
  void init_body();  // mover, mask and start place
  // The item crate's own part, run after the crate's step (also while hidden).
  virtual void own_step() {}
  void fall();
  void shards_burst();
  void release_item();
  const char* sprite_name_ = "spr_crate_96";
};

class crate_64 : public crate {
 public:
  crate_64() { set_look(crate_look_of("crate_64")); }
};
class crate_128 : public crate {
 public:
  crate_128() { set_look(crate_look_of("crate_128")); }
};
class metal_128 : public crate {
 public:
  metal_128() { set_look(crate_look_of("metal_128")); }
};
class bricks_128 : public crate {
 public:
  bricks_128() { set_look(crate_look_of("bricks_128")); }
};
class bricks_96 : public crate {
 public:
  bricks_96() { set_look(crate_look_of("bricks_96")); }
};

// Hovers and rocks in place, sparkling and shedding fading copies; holds the shield bubble.
class itemcrate : public crate {
 public:
  itemcrate() { set_look(crate_look_of("itemcrate")); }
  void on_create() override;

 protected:
  void own_step() override;
  int own_steps_ = 0;
};

// The players and enemies a crate may not appear around; the game's players and enemies unless
// replaced (tests stand in their own).
bool crate_spot_taken(double left, double top, double right, double bottom);

void register_crate_kinds();
