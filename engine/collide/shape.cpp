#include "engine/collide/shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/instance.h"

namespace eng {

namespace {

// Exact values at right angles, so that a quarter turn maps pixel edges onto pixel edges.
void angle_terms(double degrees, double* c, double* s) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360.0;
  if (a == 0) *c = 1, *s = 0;
  else if (a == 90) *c = 0, *s = 1;
  else if (a == 180) *c = -1, *s = 0;
  else if (a == 270) *c = 0, *s = -1;
  else {
    const double r = a * (std::numbers::pi / 180.0);
    *c = std::cos(r);
    *s = std::sin(r);
  }
}

const MaskBits* frame_mask(const SpriteInfo& s, MaskKind kind, double image_index) {
  if (s.masks.empty()) return nullptr;
  if (kind == MaskKind::Precise) return &s.masks.front();
  const long n = static_cast<long>(s.masks.size());
  const double f = std::isfinite(image_index) ? std::floor(std::fmod(image_index, static_cast<double>(n))) : 0;
  long i = static_cast<long>(f) % n;
  if (i < 0) i += n;
  return &s.masks[static_cast<size_t>(i)];
}

}  // namespace

Shape Shape::of(const Instance& inst) { return of(inst, inst.x, inst.y); }

Shape Shape::of(const Instance& inst, double x, double y) {
  Shape s;
  const AssetDB& db = AssetDB::get();
  const int sprite = inst.mask_index >= 0 ? inst.mask_index.get() : inst.sprite_index.get();
  if (!db.sprite_exists(sprite)) return s;
  const SpriteInfo& info = db.sprite(sprite);
  if (info.mask == MaskKind::None || info.bbox_right < info.bbox_left || info.bbox_bottom < info.bbox_top)
    return s;
  s.sx_ = inst.image_xscale;
  s.sy_ = inst.image_yscale;
  if (!(s.sx_ != 0 && s.sy_ != 0 && std::isfinite(s.sx_) && std::isfinite(s.sy_))) return s;
  if (info.mask == MaskKind::Precise || info.mask == MaskKind::PreciseFrames)
    s.bits_ = frame_mask(info, info.mask, inst.image_index);
  s.follows_frame_ = info.mask == MaskKind::PreciseFrames && info.masks.size() > 1;
  s.xorig_ = info.xorig;
  s.yorig_ = info.yorig;
  s.fl_ = info.bbox_left;
  s.ft_ = info.bbox_top;
  s.fr_ = info.bbox_right + 1;
  s.fb_ = info.bbox_bottom + 1;
  const double angle = inst.image_angle;
  if (angle != 0) angle_terms(std::isfinite(angle) ? angle : 0.0, &s.cos_, &s.sin_);
  s.rotated_ = !(s.cos_ == 1 && s.sin_ == 0);
  s.posable_ = true;
  return s.moved_to(x, y);
}

Shape Shape::moved_to(double x, double y) const {
  // One object returned on every path, so that it is built in the caller's place.
  Shape s = *this;
  if (!placed_at(x, y)) {
    // Nothing at a position beyond the numbers: an empty mask, as a shape that failed its checks.
    s = Shape{};
    s.sx_ = sx_;
    s.sy_ = sy_;
    return s;
  }
  s.x_ = x;
  s.y_ = y;
  s.box_ = box_at(x, y);
  s.empty_ = s.box_.empty();
  return s;
}

Box Shape::turned_box_at(double x, double y) const {
  // The world box holds the four transformed corners of the frame bbox.
  const double us[2] = {static_cast<double>(fl_), static_cast<double>(fr_)};
  const double vs[2] = {static_cast<double>(ft_), static_cast<double>(fb_)};
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (double u : us)
    for (double v : vs) {
      const double dx = (u - xorig_) * sx_, dy = (v - yorig_) * sy_;
      const double wx = x + dx * cos_ + dy * sin_;
      const double wy = y - dx * sin_ + dy * cos_;
      b.l = std::min(b.l, wx);
      b.r = std::max(b.r, wx);
      b.t = std::min(b.t, wy);
      b.b = std::max(b.b, wy);
    }
  return b;
}

int Shape::frame_col(double wx) const {
  const double u = (wx - x_) / sx_ + xorig_;
  return u >= fl_ && u < fr_ ? static_cast<int>(u) : -1;  // u >= 0 here: truncation is floor
}

int Shape::frame_row(double wy) const {
  const double v = (wy - y_) / sy_ + yorig_;
  return v >= ft_ && v < fb_ ? static_cast<int>(v) : -1;
}

bool Shape::covers(double wx, double wy) const {
  if (empty_) return false;
  if (is_box()) return box_.contains(wx, wy);
  if (!rotated_) {
    const int i = frame_col(wx), j = frame_row(wy);
    return i >= 0 && j >= 0 && (bits_ == nullptr || bits_->at(i, j));
  }
  const double dx = wx - x_, dy = wy - y_;
  const double u = (dx * cos_ - dy * sin_) / sx_ + xorig_, v = (dx * sin_ + dy * cos_) / sy_ + yorig_;
  if (!(u >= fl_ && u < fr_ && v >= ft_ && v < fb_)) return false;
  return bits_ == nullptr || bits_->at(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
}

namespace {

// Is any bit set in row j from column lo to column hi (inclusive)?
bool any_bit_in_row(const MaskBits& m, int j, int lo, int hi) {
  lo = std::max(lo, 0);
  hi = std::min(hi, m.w - 1);
  if (lo > hi || j < 0 || j >= m.h) return false;
  const size_t first = static_cast<size_t>(j) * static_cast<size_t>(m.w) + static_cast<size_t>(lo);
  const size_t last = first + static_cast<size_t>(hi - lo);
  const size_t b0 = first >> 3, b1 = last >> 3;
  const unsigned head = 0xFFu << (first & 7), tail = 0xFFu >> (7 - (last & 7));
  if (b0 == b1) return (m.bits[b0] & head & tail) != 0;
  if (m.bits[b0] & head) return true;
  for (size_t b = b0 + 1; b < b1; ++b)
    if (m.bits[b]) return true;
  return (m.bits[b1] & tail) != 0;
}

// Scans up to this wide map each column once.
constexpr int kColumnCache = 512;

// The world pixels [x0, x1) x [y0, y1) whose centres a box covers.
struct PixelRange {
  int x0, y0, x1, y1;
  void keep_centres_in(const Box& b) {
    x0 = std::max(x0, pixel_ceil(b.l - 0.5));
    x1 = std::min(x1, pixel_ceil(b.r - 0.5));
    y0 = std::max(y0, pixel_ceil(b.t - 0.5));
    y1 = std::min(y1, pixel_ceil(b.b - 0.5));
  }
};

}  // namespace

bool shapes_overlap(const Shape& a, const Shape& b) {
  if (a.empty() || b.empty() || !a.box().overlaps(b.box())) return false;
  if (a.is_box() && b.is_box()) return true;
  const Box& A = a.box();
  const Box& B = b.box();
  PixelRange r{pixel_floor(std::max(A.l, B.l)), pixel_floor(std::max(A.t, B.t)), pixel_ceil(std::min(A.r, B.r)),
               pixel_ceil(std::min(A.b, B.b))};
  // A box covers every pixel whose centre it holds: narrow the scan to those and test only the other.
  if (a.is_box()) r.keep_centres_in(A);
  if (b.is_box()) r.keep_centres_in(B);
  const Shape& m = a.is_box() ? b : a;
  const Shape* n = a.is_box() || b.is_box() ? nullptr : &b;
  if (!m.rotated_ && (!n || !n->rotated_) && r.x1 - r.x0 <= kColumnCache) {
    // Unrotated masks: rows and columns map on their own, so each column is mapped once.
    int mcol[kColumnCache], ncol[kColumnCache];
    const int w = std::max(0, r.x1 - r.x0);
    for (int k = 0; k < w; ++k) {
      mcol[k] = m.frame_col(r.x0 + k + 0.5);
      ncol[k] = n ? n->frame_col(r.x0 + k + 0.5) : 0;
    }
    if (!n && std::fabs(m.sx_) >= 1) {
      // Against a box, at full size or larger, the columns met are one unbroken run of frame
      // columns: a row hits when any of its bits in that run is set.
      int lo = INT32_MAX, hi = -1;
      for (int k = 0; k < w; ++k)
        if (mcol[k] >= 0) lo = std::min(lo, mcol[k]), hi = std::max(hi, mcol[k]);
      if (hi < 0) return false;
      for (int py = r.y0; py < r.y1; ++py) {
        const int mj = m.frame_row(py + 0.5);
        if (mj >= 0 && (!m.bits_ || any_bit_in_row(*m.bits_, mj, lo, hi))) return true;
      }
      return false;
    }
    for (int py = r.y0; py < r.y1; ++py) {
      const int mj = m.frame_row(py + 0.5), nj = n ? n->frame_row(py + 0.5) : 0;
      if (mj < 0 || nj < 0) continue;
      for (int k = 0; k < w; ++k) {
        if (mcol[k] < 0 || ncol[k] < 0 || (m.bits_ && !m.bits_->at(mcol[k], mj))) continue;
        if (!n || !n->bits_ || n->bits_->at(ncol[k], nj)) return true;
      }
    }
    return false;
  }
  for (int py = r.y0; py < r.y1; ++py)
    for (int px = r.x0; px < r.x1; ++px)
      if (m.covers_pixel(px, py) && (!n || n->covers_pixel(px, py))) return true;
  return false;
}

}  // namespace eng
