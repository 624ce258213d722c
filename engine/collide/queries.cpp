#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>

#include "engine/collide/broad_phase.h"
#include "engine/collide/collide.h"
#include "engine/collide/shape.h"

namespace eng {

namespace {

using Entry = BroadPhase::Entry;

// A kind and its sub-kinds are one range of the kind tree's pre-order numbers.
struct KindFilter {
  KindRegistry& reg = KindRegistry::get();
  int lo = 0, hi = 0;
  explicit KindFilter(KindId kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= reg.size()) return;
    reg.finalize();
    lo = reg.info(kind).order_in;
    hi = reg.info(kind).order_out;
  }
};

// The first hit in instance order among the instances near `region` that pass `hits`. These
// helpers leave it to their callers to ask holds_any first: most ask it before they make a shape.
template <class Hits>
Instance* first_hit(const Box& region, KindId kind, const Instance* skip, Hits&& hits) {
  const KindFilter filter(kind);
  const Entry* best = nullptr;
  BroadPhase::get().each_near(region, filter.lo, filter.hi, [&](const Entry& e) {
    if ((best && e.serial > best->serial) || e.inst == skip) return false;
    if (hits(e)) best = &e;
    return false;
  });
  return best ? best->inst : nullptr;
}

template <class Hits>
bool any_hit(const Box& region, KindId kind, const Instance* skip, Hits&& hits) {
  const KindFilter filter(kind);
  bool found = false;
  BroadPhase::get().each_near(region, filter.lo, filter.hi, [&](const Entry& e) {
    found = e.inst != skip && hits(e);
    return found;
  });
  return found;
}

// Every hit, in instance order or nearest first to (cx, cy).
template <class Hits>
void all_hits(const Box& region, KindId kind, const Instance* skip, bool nearest_first, double cx, double cy,
              Hits&& hits, std::vector<Instance*>& out) {
  out.clear();
  const KindFilter filter(kind);
  BroadPhase::get().each_near(region, filter.lo, filter.hi, [&](const Entry& e) {
    if (e.inst != skip && hits(e)) out.push_back(e.inst);
    return false;
  });
  if (nearest_first) {
    auto d2 = [&](const Instance* i) {
      const double dx = i->x - cx, dy = i->y - cy;
      return dx * dx + dy * dy;
    };
    std::sort(out.begin(), out.end(), [&](const Instance* a, const Instance* b) {
      const double da = d2(a), db = d2(b);
      return da != db ? da < db : a->serial() < b->serial();
    });
  } else {
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) { return a->serial() < b->serial(); });
  }
}

// ---- what counts as a hit for each query shape

// The caller's mask placed at (x, y). The grid's record of it, moved there, serves as long as
// the grid holds the caller and its mask does not follow the animation frame; a box mask needs
// only its box, and the whole shape is made only when a candidate needs more.
class Placed {
 public:
  Placed(const Instance& self, double x, double y) : standing_(BroadPhase::get().standing_shape(self)) {
    if (standing_ && standing_->is_box()) {
      box_ = standing_->box_at(x, y);
      is_box_ = true;
      x_ = x, y_ = y;
      return;
    }
    whole_ = standing_ ? standing_->moved_to(x, y) : Shape::of(self, x, y);
    made_ = true;
    box_ = whole_.box();
    is_box_ = whole_.is_box();
    if (whole_.empty()) box_ = Box{};
  }
  bool empty() const { return box_.empty(); }
  // Made from the grid's record: the grid hears of every change to this mask.
  bool recorded() const { return standing_ != nullptr; }
  const Box& box() const { return box_; }
  bool is_box() const { return is_box_; }
  const Shape& whole() const {
    if (!made_) {
      whole_ = standing_->moved_to(x_, y_);
      made_ = true;
    }
    return whole_;
  }

 private:
  const Shape* standing_;
  mutable Shape whole_;
  mutable bool made_ = false;
  Box box_;
  bool is_box_ = false;
  double x_ = 0, y_ = 0;
};

struct PlaceTest {
  const Placed& self;
  bool* followed_frame = nullptr;  // set when a mask that follows the animation frame was tested
  bool operator()(const Entry& e) const {
    if (e.is_box && self.is_box()) return e.box.overlaps(self.box());
    if (const Shape* other = BroadPhase::get().entry_shape(e)) return shapes_overlap(self.whole(), *other);
    if (followed_frame) *followed_frame = true;
    return shapes_overlap(self.whole(), Shape::of(*e.inst));
  }
};

// Movers ask the same thing twice in a step (is it inside a solid? is there ground under it?)
// with nothing moved in between. The last few answers are kept by caller, place and kind, and
// trusted only while the grid has been told of no change at all; none is kept for a caller the
// grid does not hold or when a mask that follows the animation frame took part (frames change
// untold).
class Answers {
 public:
  struct Answer {
    const Instance* self = nullptr;
    uint64_t serial = 0, generation = 0, x = 0, y = 0;
    KindId kind = kNoKind;
    bool any = false;
    bool first_known = false;  // `first` is the first hit in instance order (null: none)
    Instance* first = nullptr;
  };
  static Answers& get() {
    static Answers answers;
    return answers;
  }
  const Answer* find(const Instance& self, double x, double y, KindId kind) const {
    const uint64_t gen = BroadPhase::get().generation(), bx = std::bit_cast<uint64_t>(x),
                   by = std::bit_cast<uint64_t>(y);
    for (const Answer& a : kept_)
      if (a.self == &self && a.generation == gen && a.x == bx && a.y == by && a.kind == kind &&
          a.serial == self.serial())
        return &a;
    return nullptr;
  }
  void keep(const Instance& self, double x, double y, KindId kind, bool any, bool first_known, Instance* first) {
    kept_[next_++ % kept_.size()] = Answer{&self, self.serial(), BroadPhase::get().generation(),
                                          std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(y),
                                          kind, any, first_known, first};
  }

 private:
  std::array<Answer, 4> kept_;
  unsigned next_ = 0;
};

struct PointTest {
  double x, y;
  bool precise;
  bool operator()(const Entry& e) const {
    if (!precise || e.is_box) return e.box.contains(x, y);
    if (const Shape* s = BroadPhase::get().entry_shape(e)) return s->covers(x, y);
    return Shape::of(*e.inst).covers(x, y);
  }
};

// Some pixel with its centre inside `area` (and passing `inside`) belongs to the instance's mask.
template <class Inside>
bool mask_meets_area(const Instance& inst, const Box& area, Inside&& inside) {
  const Shape s = Shape::of(inst);
  if (s.empty()) return false;
  const Box& b = s.box();
  const int x0 = pixel_floor(std::max(b.l, area.l)), x1 = pixel_ceil(std::min(b.r, area.r));
  const int y0 = pixel_floor(std::max(b.t, area.t)), y1 = pixel_ceil(std::min(b.b, area.b));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const double cx = px + 0.5, cy = py + 0.5;
      if (area.contains(cx, cy) && inside(cx, cy) && s.covers(cx, cy)) return true;
    }
  return false;
}

struct RectTest {
  Box area;
  bool precise;
  bool operator()(const Entry& e) const {
    if (!e.box.overlaps(area)) return false;
    if (!precise || e.is_box) return true;
    return mask_meets_area(*e.inst, area, [](double, double) { return true; });
  }
};

struct CircleTest {
  double x, y, r;
  bool precise;
  bool operator()(const Entry& e) const {
    const double nx = std::clamp(x, e.box.l, e.box.r), ny = std::clamp(y, e.box.t, e.box.b);
    if ((nx - x) * (nx - x) + (ny - y) * (ny - y) > r * r) return false;
    if (!precise || e.is_box) return true;
    const Box area{x - r, y - r, x + r + 1, y + r + 1};
    return mask_meets_area(*e.inst, area, [&](double cx, double cy) {
      return (cx - x) * (cx - x) + (cy - y) * (cy - y) <= r * r;
    });
  }
};

// Does the segment touch the closed box? (Liang-Barsky clipping.)
bool segment_meets_box(double x1, double y1, double x2, double y2, const Box& b) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - b.l, b.r - x1, y1 - b.t, b.b - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

struct LineTest {
  double x1, y1, x2, y2;
  bool precise;
  bool operator()(const Entry& e) const {
    if (!segment_meets_box(x1, y1, x2, y2, e.box)) return false;
    if (!precise || e.is_box) return true;
    // Walk the segment in steps of at most half a pixel, testing each point.
    const Shape s = Shape::of(*e.inst);
    const double len = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
    const int n = std::clamp(pixel_ceil(len * 2), 1, 1 << 20);
    for (int k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / n;
      if (s.covers(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t)) return true;
    }
    return false;
  }
};

// The instance's mask where it stands: the grid's record, or found anew when the grid does not
// hold it (inactive, or a mask that follows the animation frame).
Shape shape_standing(const Instance& inst) {
  if (const Shape* standing = BroadPhase::get().standing_shape(inst)) return *standing;
  return Shape::of(inst);
}

Box rectangle_area(double x1, double y1, double x2, double y2) {
  return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

}  // namespace

void collision_attach() { BroadPhase::get(); }

bool place_meeting(const Instance& self, double x, double y, KindId kind) {
  if (!BroadPhase::get().holds_any(kind)) return false;
  const Placed s(self, x, y);
  if (s.empty()) return false;
  if (!s.recorded()) return any_hit(s.box(), kind, &self, PlaceTest{s});
  Answers& answers = Answers::get();
  if (const Answers::Answer* a = answers.find(self, x, y, kind)) return a->any;
  bool followed_frame = false;
  const bool any = any_hit(s.box(), kind, &self, PlaceTest{s, &followed_frame});
  if (!followed_frame) answers.keep(self, x, y, kind, any, !any, nullptr);
  return any;
}

bool place_meeting(const Instance& self, double x, double y, const Instance& other) {
  Runtime::get().flush_shape_changes();
  if (&self == &other || !other.alive() || !other.active()) return false;
  return shapes_overlap(Placed(self, x, y).whole(), shape_standing(other));
}

Instance* instance_place(const Instance& self, double x, double y, KindId kind) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  const Placed s(self, x, y);
  if (s.empty()) return nullptr;
  if (!s.recorded()) return first_hit(s.box(), kind, &self, PlaceTest{s});
  Answers& answers = Answers::get();
  if (const Answers::Answer* a = answers.find(self, x, y, kind); a && a->first_known) return a->first;
  bool followed_frame = false;
  Instance* first = first_hit(s.box(), kind, &self, PlaceTest{s, &followed_frame});
  if (!followed_frame) answers.keep(self, x, y, kind, first != nullptr, true, first);
  return first;
}

void instance_place_list(const Instance& self, double x, double y, KindId kind, bool nearest_first,
                         std::vector<Instance*>& out) {
  out.clear();
  if (!BroadPhase::get().holds_any(kind)) return;
  const Placed s(self, x, y);
  if (s.empty()) return;
  bool followed_frame = false;
  all_hits(s.box(), kind, &self, nearest_first, x, y, PlaceTest{s, &followed_frame}, out);
  if (!s.recorded() || followed_frame) return;
  Instance* first = nullptr;
  for (Instance* i : out)
    if (!first || i->serial() < first->serial()) first = i;
  Answers::get().keep(self, x, y, kind, first != nullptr, true, first);
}

std::vector<Instance*> instance_place_list(const Instance& self, double x, double y, KindId kind,
                                           bool nearest_first) {
  std::vector<Instance*> out;
  instance_place_list(self, x, y, kind, nearest_first, out);
  return out;
}

bool position_meeting(double x, double y, KindId kind) {
  if (!BroadPhase::get().holds_any(kind)) return false;
  return any_hit(Box{x, y, x, y}, kind, nullptr, PointTest{x, y, true});
}

Instance* instance_position(double x, double y, KindId kind) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  return first_hit(Box{x, y, x, y}, kind, nullptr, PointTest{x, y, true});
}

Instance* collision_point(double x, double y, KindId kind, bool precise, const Instance* notme) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  return first_hit(Box{x, y, x, y}, kind, notme, PointTest{x, y, precise});
}

Instance* collision_rectangle(double x1, double y1, double x2, double y2, KindId kind, bool precise,
                              const Instance* notme) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  const Box area = rectangle_area(x1, y1, x2, y2);
  return first_hit(area, kind, notme, RectTest{area, precise});
}

std::vector<Instance*> collision_rectangle_list(double x1, double y1, double x2, double y2, KindId kind,
                                                bool precise, const Instance* notme, bool nearest_first) {
  std::vector<Instance*> out;
  if (!BroadPhase::get().holds_any(kind)) return out;
  const Box area = rectangle_area(x1, y1, x2, y2);
  all_hits(area, kind, notme, nearest_first, (x1 + x2) / 2, (y1 + y2) / 2, RectTest{area, precise}, out);
  return out;
}

Instance* collision_line(double x1, double y1, double x2, double y2, KindId kind, bool precise,
                         const Instance* notme) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  const Box area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  return first_hit(area, kind, notme, LineTest{x1, y1, x2, y2, precise});
}

Instance* collision_circle(double x, double y, double radius, KindId kind, bool precise,
                           const Instance* notme) {
  if (!BroadPhase::get().holds_any(kind)) return nullptr;
  const double r = std::fabs(radius);
  return first_hit(Box{x - r, y - r, x + r, y + r}, kind, notme, CircleTest{x, y, r, precise});
}

namespace {
Box current_box(const Instance& inst) {
  const Shape s = Shape::of(inst);
  if (s.empty()) return Box{inst.x, inst.y, inst.x, inst.y};
  return s.box();
}
}  // namespace

int bbox_left(const Instance& inst) { return pixel_floor(current_box(inst).l); }
int bbox_top(const Instance& inst) { return pixel_floor(current_box(inst).t); }
int bbox_right(const Instance& inst) {
  const Box b = current_box(inst);
  return b.empty() ? pixel_floor(b.r) : pixel_ceil(b.r) - 1;
}
int bbox_bottom(const Instance& inst) {
  const Box b = current_box(inst);
  return b.empty() ? pixel_floor(b.b) : pixel_ceil(b.b) - 1;
}

}  // namespace eng
