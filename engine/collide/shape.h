#pragma once
// An instance's collision mask placed in the world: its bounding box and which world points it
// covers. Box masks that are not rotated overlap by their boxes; everything else is answered per
// world pixel, by mapping the pixel's centre back into frame space.
#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"

namespace eng {

class Instance;

// A half-open world box [l, r) x [t, b).
struct Box {
  double l = 0, t = 0, r = 0, b = 0;
  bool empty() const { return !(l < r && t < b); }
  bool overlaps(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
  bool contains(double x, double y) const { return l <= x && x < r && t <= y && y < b; }
};

// Pixel coordinates far beyond any room are clamped, so that no conversion overflows.
inline int pixel_floor(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9))); }
inline int pixel_ceil(double v) { return static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9))); }

class Shape {
 public:
  Shape() = default;
  // The instance's mask with its origin placed at (x, y); empty when it collides with nothing.
  static Shape of(const Instance& inst, double x, double y);
  static Shape of(const Instance& inst);
  // The same mask with its origin moved to (x, y): what of(inst, x, y) gives for as long as
  // nothing but the instance's position has changed since this shape was made.
  Shape moved_to(double x, double y) const;
  // Only the world box of moved_to(x, y) (empty when that shape is empty): for box masks, all a
  // query needs.
  Box box_at(double x, double y) const;
  // The mask's pixels depend on the instance's animation frame (moved_to cannot follow that).
  bool follows_frame() const { return follows_frame_; }

  bool empty() const { return empty_; }
  const Box& box() const { return box_; }
  // An unrotated box mask: its overlaps are box tests.
  bool is_box() const { return bits_ == nullptr && !rotated_; }
  // Does the world point lie inside a set pixel of the mask? For an unrotated box mask: inside
  // its world box.
  bool covers(double wx, double wy) const;
  // Does the world pixel (px, py) belong to the mask (its centre is covered)?
  bool covers_pixel(int px, int py) const { return covers(px + 0.5, py + 0.5); }

 private:
  friend bool shapes_overlap(const Shape& a, const Shape& b);
  // Unrotated masks map world rows and columns to frame rows and columns on their own
  // (-1: outside the frame bbox).
  bool placed_at(double x, double y) const { return posable_ && std::isfinite(x) && std::isfinite(y); }
  Box turned_box_at(double x, double y) const;  // box_at for a rotated mask
  int frame_col(double wx) const;
  int frame_row(double wy) const;
  bool empty_ = true;
  bool rotated_ = false;
  bool posable_ = false;        // everything but the position makes a mask
  bool follows_frame_ = false;
  const MaskBits* bits_ = nullptr;  // null: the bbox rectangle is the mask
  double x_ = 0, y_ = 0;            // origin in the world
  double xorig_ = 0, yorig_ = 0;    // origin in frame pixels
  double sx_ = 1, sy_ = 1, cos_ = 1, sin_ = 0;
  int fl_ = 0, ft_ = 0, fr_ = 0, fb_ = 0;  // frame bbox, half-open: [fl, fr) x [ft, fb)
  Box box_;
};

// Inline: every query of a box mask asks it.
inline Box Shape::box_at(double x, double y) const {
  if (!placed_at(x, y)) return Box{};
  if (rotated_) return turned_box_at(x, y);
  double l = x + (fl_ - xorig_) * sx_, r = x + (fr_ - xorig_) * sx_;
  double t = y + (ft_ - yorig_) * sy_, b = y + (fb_ - yorig_) * sy_;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return Box{l, t, r, b};
}

// Do the two masks share a world pixel (or, both being boxes, do their boxes overlap)?
bool shapes_overlap(const Shape& a, const Shape& b);

}  // namespace eng
