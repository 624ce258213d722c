#pragma once
// Eyes that follow player one: some enemies draw a pair of pupils over their body that look
// toward player one while it stands inside a box reaching mostly ahead of them.
#include <functional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"

// Mixed into an enemy kind beside eng::Instance; the kind sets the sprites after init_eyetrack.
struct eye_tracking {
  static constexpr double no_limit = -999;

  int eyes_sprite = -4;     // drawn over the body; -4 none
  int eyelids_sprite = -4;  // drawn over the eyes; -4 none
  std::vector<int> possible_eyes;  // body sprites that show the eyes
  double eyes_xoff = 0, eyes_yoff = 0;
  double eyes_lenX = 6, eyes_lenY = 6;
  double eyes_lenX_min = no_limit, eyes_lenX_max = no_limit;
  double eyes_lenY_min = no_limit, eyes_lenY_max = no_limit;
  double eyes_spr_xoff = 0;  // mirrored with the facing
  double eyes_lag = 2;       // the offset closes 1/eyes_lag of the distance per draw
  double eX1 = 0, eY1 = 0, eX2 = 0, eY2 = 0;  // the sight box of this frame
  std::function<void()> get_eyes;

  // Adds the eye fields to a kind's field table.
  template <class T>
  static void expose_eyes(eng::FieldTable<T>& f) {
    f.template add<int>("eyes_sprite", &T::eyes_sprite)
        .template add<int>("eyelids_sprite", &T::eyelids_sprite)
        .template add<std::vector<int>>("possible_eyes", &T::possible_eyes)
        .template add<double>("eyes_xoff", &T::eyes_xoff)
        .template add<double>("eyes_yoff", &T::eyes_yoff)
        .template add<double>("eyes_lenX", &T::eyes_lenX)
        .template add<double>("eyes_lenY", &T::eyes_lenY)
        .template add<double>("eyes_lenX_min", &T::eyes_lenX_min)
        .template add<double>("eyes_lenX_max", &T::eyes_lenX_max)
        .template add<double>("eyes_lenY_min", &T::eyes_lenY_min)
        .template add<double>("eyes_lenY_max", &T::eyes_lenY_max)
        .template add<double>("eyes_spr_xoff", &T::eyes_spr_xoff)
        .template add<double>("eyes_lag", &T::eyes_lag);
  }
};

struct eye_offset {
  double x = 0, y = 0;
};

// Where the pupils aim when looking from (from_x, from_y) at (to_x, to_y), within the limits.
eye_offset eyes_aim(const eye_tracking& e, double from_x, double from_y, double to_x, double to_y);

// Resets the eye fields and sets get_eyes; `facing` answers the enemy's facing (1 right, -1 left).
void init_eyetrack(eng::Instance& self, eye_tracking& e, std::function<double()> facing);

// Moves the eyes one draw toward player one (or the centre) and draws them over `body_sprite`
// at `frame`. Does nothing unless the eyes are set and the body sprite is one that shows them.
void eyetrack(eng::Instance& self, eye_tracking& e, int body_sprite, double frame, double facing);
