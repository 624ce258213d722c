/*
 * Turns the direction from an enemy to player one into a small pupil offset and draws the eyes
 * there. A kind calls init_eyetrack once, sets its sprites, then calls eyetrack on each draw. That
 * call refreshes the sight box, picks a target offset and eases the stored offset toward it, so
 * the eyes' movement depends on how often they are drawn.
 */
#include "shell/eyes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "shell/utilities.h"

namespace {

// Both limits must be set for either to count. They are sorted first because std::clamp needs the
// lower one first.
double clamp_axis(double v, double lo, double hi) {
  if (lo == eye_tracking::no_limit || hi == eye_tracking::no_limit) return v;
  return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

int mask_of(const eng::Instance& i) { return i.mask_index != eng::kNone ? i.mask_index : i.sprite_index; }

// Player one when it stands in the sight box and can be measured; else nullptr.
const eng::Instance* player_in_sight(const eye_tracking& e) {
  const eng::KindId player = eng::KindRegistry::get().find("player");
  if (player == eng::kNoKind) return nullptr;
  const eng::Instance* p = eng::rt().first(player);
  if (!p || mask_of(*p) == eng::kNone) return nullptr;
  // The corners arrive swapped when the enemy faces left: at x = 500 the box runs from eX1 = 552
  // to eX2 = 104. Touching an edge counts as inside.
  const double left = std::min(e.eX1, e.eX2), right = std::max(e.eX1, e.eX2);
  const double top = std::min(e.eY1, e.eY2), bottom = std::max(e.eY1, e.eY2);
  const bool inside = eng::bbox_right(*p) >= left && eng::bbox_left(*p) <= right && eng::bbox_bottom(*p) >= top &&
                      eng::bbox_top(*p) <= bottom;
  return inside ? p : nullptr;
}

}  // namespace

// Only the direction matters, not the distance: with lengths of 6, a target straight above gives
// (0, -6). Two equal points aim right.
eye_offset eyes_aim(const eye_tracking& e, double from_x, double from_y, double to_x, double to_y) {
  // Angles count counter-clockwise on a screen whose y grows downward.
  const double angle = std::atan2(-(to_y - from_y), to_x - from_x);
  return {clamp_axis(std::cos(angle) * e.eyes_lenX, e.eyes_lenX_min, e.eyes_lenX_max),
          clamp_axis(-std::sin(angle) * e.eyes_lenY, e.eyes_lenY_min, e.eyes_lenY_max)};
}

void init_eyetrack(eng::Instance& self, eye_tracking& e, std::function<double()> facing) {
  e = eye_tracking{};
  // Holds references to both arguments, so the enemy and its eye fields must stay in place for as
  // long as get_eyes may be called. An empty `facing` counts as 1.
  e.get_eyes = [&self, &e, facing = std::move(facing)] {
    const double f = facing ? facing() : 1;
    const double ey = self.y - 42;
    e.eX1 = self.x - 52 * f;
    e.eY1 = ey - 316;
    e.eX2 = self.x + 396 * f;
    e.eY2 = ey + 360;
  };
}

void eyetrack(eng::Instance& self, eye_tracking& e, int body_sprite, double frame, double facing) {
  if (e.eyes_sprite == eng::kNone || !value_in_list(e.possible_eyes, body_sprite)) return;
  if (e.get_eyes) e.get_eyes();
  // Stays (0, 0) when no player is in sight, which brings the eyes back to the centre.
  eye_offset target;
  if (const eng::Instance* p = player_in_sight(e)) {
    const double h = eng::sprite_get_height(mask_of(self)) / 2.0;
    const double ph = eng::sprite_get_height(mask_of(*p));
    target = eyes_aim(e, self.x, self.y - h / 2, p->x, p->y - ph / 2);
  }
  // A lag of 0 would divide by zero, so it counts as 1, an immediate jump. With a lag of 2 and a
  // target of 6 the offset goes 3, 4.5, 5.25.
  const double lag = e.eyes_lag != 0 ? e.eyes_lag : 1;
  e.eyes_xoff += (target.x - e.eyes_xoff) / lag;
  e.eyes_yoff += (target.y - e.eyes_yoff) / lag;
  eng::draw_sprite_ext(e.eyes_sprite, frame, self.x + e.eyes_xoff + e.eyes_spr_xoff * facing, self.y + e.eyes_yoff,
                       facing, 1, 0, self.image_blend, self.image_alpha);
  // Drawn last and without the offset, so the lids cover the moving pupils and stay fixed to the
  // body.
  if (e.eyelids_sprite != eng::kNone)
    eng::draw_sprite_ext(e.eyelids_sprite, frame, self.x, self.y, facing, 1, 0, self.image_blend, self.image_alpha);
}
