#pragma once
// The mall behind the second act: an atrium under a glass roof with shoppers strolling along the
// gallery; on side B the holiday decorations hang across it.
#include <deque>

#include "engine/core/fields.h"
#include "shell/backgrounds.h"
#include "shell/timers.h"

class bg_mall : public par_bg {
 public:
  double clouds_x = 0;

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<bg_mall>& f);

 private:
  void draw_mall();
};

// Sends a shopper across the gallery every 480 to 750 unfrozen frames, never three in a row from
// the same side.
class bg_mall_npc_spawner : public eng::Instance, public timer_slots {
 public:
  std::deque<int> last_sides;  // the sides of the last ten shoppers, -1 left, 1 right
  int timer_spawn = -1;

  void on_create() override;
  void on_step() override;
  void spawn();
  static void expose(eng::FieldTable<bg_mall_npc_spawner>& f);
};

class bg_mall_npc : public eng::Instance {
 public:
  int dir = 1;      // pixels per frame, toward the other side
  int facing = 1;   // -1 while walking right
  int frame = 0;    // which shopper of the sprite

  void on_step() override;
  void on_draw() override {}
  static void expose(eng::FieldTable<bg_mall_npc>& f);
};
