#pragma once
// Moving platforms: one-way floors that follow a path and carry what stands on them, pixel by
// pixel, in their own end step (after every mover has stepped), never crushing a rider into a
// ceiling: a rider pinned above holds the platform for that frame and the next. Variants: the cloud
// that flinches when landed on, the platform that falls when player one steps on it and comes
// back, and the stone platform.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "player/path_follow.h"
#include "player/solid.h"
#include "shell/timers.h"

class movingsemi : public eng::Instance, public path_follower {
 public:
  int spawn_extras = 0;
  int land_id = -4;
  int facing = 1;
  double hspd = 0, vspd = 0;
  std::array<double, 2> move{0, 0}, move_sub{0, 0};
  std::array<int, 2> move_calc{0, 0};
  bool ready = false;
  bool stop = false;  // a rider blocked the platform this frame
  double path_pos_start = 0, editor_pos = 0;
  // Run by a mover landing on the platform, before the mover's own floor callback.
  std::function<void()> event_oof = [] {};

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<movingsemi>& f);

  // The first frame's set-up: copies along the path, the place on it, the landing registry.
  void set_up();
  // Moves by hspd and vspd, carrying the riders.
  void carry_riders();

 protected:
  void draw_body(double x, double y) const;
  void draw_editor_preview() const;

 private:
  std::vector<eng::Handle> riders_;  // candidates, gathered afresh each end step
};

// A cloud with a face: landing on it makes it flinch and squash wide and flat.
class cloudboy : public movingsemi {
 public:
  double xscale = 1, yscale = 1, scale_percent = 1;
  int face = -4;
  double face_index = 0, body_index = 0;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// Shakes when player one steps on it, falls 20 frames later and is back 240 frames after that.
class fallingplatform : public movingsemi, public timer_slots {
 public:
  int wait_time = 20;
  bool stepped = false, fall = false;
  int xshake = 0;
  double start_y = 0;
  int timer_fall = 0, timer_return = 1;
  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<fallingplatform>& f);
};

// Stone: keeps the frame it was placed with.
class movingplatform_stone : public movingsemi {
 public:
  void on_create() override;
};

// The platform registered under a landing id, or none.
eng::Instance* land_id_platform(int land_id);
