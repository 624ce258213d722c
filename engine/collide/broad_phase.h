#pragma once
// The broad phase: a uniform grid over the room that follows every instance's bounding box
// through the runtime's observer, so that a query looks only at what lies near it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/collide/shape.h"
#include "engine/core/runtime.h"

namespace eng {

class BroadPhase final : public InstanceObserver {
 public:
  // The one broad phase, attached to the runtime on first use.
  static BroadPhase& get() { return world_ ? *world_ : attach(); }

  struct Entry {
    Instance* inst = nullptr;
    KindId kind = kNoKind;  // kept here so that rejecting a candidate touches no instance
    uint64_t serial = 0;
    Box box;              // the mask's world box where the instance stands
    bool is_box = false;  // an unrotated box mask: the box is the whole mask
    uint32_t slot = 0;    // the record's place: its shape is shape(slot)
  };

  // Calls f(const Entry&) once for every instance whose box touches `region` (edges included) and
  // whose kind's pre-order number is in [lo, hi) (a kind and its sub-kinds), until f returns true.
  // Flushes pending shape changes first, so that a move made just before is seen. Cells keep their
  // instances sorted by kind number, so a query for one kind never walks a pile of another.
  template <class F>
  void each_near(const Box& region, int lo, int hi, F&& f);

  // Could a query for the kind (with its sub-kinds) find anything at all? False when the room
  // holds no instance of it: most queries of a frame ask for kinds the room does not have.
  bool holds_any(KindId kind) {
    sync_numbering();
    return kind >= 0 && static_cast<size_t>(kind) < population_.size() &&
           population_[static_cast<size_t>(kind)] > 0;
  }

  // The instance's mask where it stands, as the grid holds it once pending changes are told; null
  // when the grid does not hold the instance or its mask follows the animation frame. Queries
  // move it to where they ask instead of looking the sprite up again.
  const Shape* standing_shape(const Instance& inst) {
    Runtime::get().flush_shape_changes();
    const long slot = record_of(inst);
    if (slot < 0 || shapes_[static_cast<size_t>(slot)].follows_frame()) return nullptr;
    return &shapes_[static_cast<size_t>(slot)];
  }
  // A found entry's mask as it stands; as standing_shape, null when it follows the frame.
  const Shape* entry_shape(const Entry& e) const {
    const Shape& s = shapes_[e.slot];
    return s.follows_frame() ? nullptr : &s;
  }

  // Changes with every change the grid is told of (an instance added, removed or reshaped, a new
  // room, new kinds): an answer found at one generation holds while it stays the same, as long as
  // no mask that follows the animation frame took part.
  uint64_t generation() const { return generation_; }

  // Number of cells and of instances outside the grid (benchmarks and tests look).
  int cell_size() const { return 1 << shift_; }
  size_t overflow_count() const { return overflow_.size(); }

  void instance_added(Instance* inst) override;
  void instance_removed(Instance* inst) override;
  void shape_changed(Instance* inst) override;
  void room_begins(int width, int height) override;

 private:
  BroadPhase();
  static BroadPhase& attach();
  static inline BroadPhase* world_ = nullptr;
  struct Record {
    Entry e;
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // cells held; c1 < c0: none
    bool overflow = false;
    int order = -1;  // the kind's pre-order number, as the cells' items hold it
  };
  // What a cell holds of an instance; its box is read from the record, so a move inside the same
  // cells touches no cell.
  struct Item {
    uint32_t idx;
    int c0, r0;  // the first cell the instance holds: a query reports it from one cell only
    int order;   // the kind's pre-order number: cells are sorted by it
  };
  struct CellRange {
    int c0, r0, c1, r1;
  };
  // The instance's record, found through the number it carries and checked to be its own; -1
  // when the grid does not hold it.
  long record_of(const Instance& inst) const {
    const uint32_t slot = inst.collide_slot;
    if (slot >= records_.size()) return -1;
    const Entry& e = records_[slot].e;
    return e.inst == &inst && e.serial == inst.serial() ? static_cast<long>(slot) : -1;
  }
  CellRange cells_of(const Box& b) const;
  bool belongs_to_overflow(const Box& b, const CellRange& r) const;
  void place(uint32_t idx);  // the instance's shape found again, then put
  void put(uint32_t idx);    // into the cells its recorded shape covers
  void unplace(uint32_t idx);
  int order_of(KindId k) const;
  void renumber();  // the kind numbering changed: every item's order again, cells sorted again
  void sync_numbering() {
    if (numbering_ != KindRegistry::get().numbering()) renumber();
  }
  void count(KindId kind, int by);  // the kind's and its parents' populations
  std::vector<Item>& cell(int c, int r) { return cells_[static_cast<size_t>(r * cols_ + c)]; }
  // The first item of order lo or more. Searched from the front, doubling the step: the kinds
  // asked for most (terrain) sort before the crowds (carried things), so the search usually
  // ends at once where a plain binary search would cross the whole cell.
  static std::vector<Item>::const_iterator first_of_order(const std::vector<Item>& items, int lo) {
    size_t end = 1;
    while (end <= items.size() && items[end - 1].order < lo) end *= 2;
    const auto from = items.begin() + static_cast<long>(end / 2);
    const auto to = items.begin() + static_cast<long>(std::min(end, items.size()));
    return std::lower_bound(from, to, lo, [](const Item& it, int o) { return it.order < o; });
  }

  int shift_ = 7;
  double inv_cell_ = 1.0 / 128;
  int cols_ = 1, rows_ = 1;
  std::vector<std::vector<Item>> cells_;
  std::vector<uint32_t> overflow_;
  std::vector<Record> records_;
  std::vector<Shape> shapes_;  // by record: the mask where the instance stood when last told
  std::vector<uint32_t> free_;
  uint64_t numbering_ = 0;  // KindRegistry::numbering() the items' orders come from
  uint64_t generation_ = 1;
  std::vector<int> population_;  // by kind: the records of the kind and its sub-kinds
};

inline BroadPhase::CellRange BroadPhase::cells_of(const Box& b) const {
  // Clamped to the grid on both sides: boxes beyond an edge share the edge cells with queries
  // beyond it, so nothing that overlaps is ever missed. Values are clamped before they become
  // integers (no overflow); then truncation is floor, as they are not negative.
  const double inv = inv_cell_;
  const double cmax = cols_ - 1.0, rmax = rows_ - 1.0;
  auto first = [](double v, double hi) { return static_cast<int>(std::clamp(v, 0.0, hi)); };
  // The right and bottom edges are open: a box ending on a cell line does not enter that cell.
  auto last = [](double v, double hi, int lo) {
    const double c = std::clamp(v, 0.0, hi + 1.0);
    int i = static_cast<int>(c);
    if (i < c) ++i;  // ceil
    return std::clamp(i - 1, lo, static_cast<int>(hi));
  };
  const int c0 = first(b.l * inv, cmax), r0 = first(b.t * inv, rmax);
  return {c0, r0, last(b.r * inv, cmax, c0), last(b.b * inv, rmax, r0)};
}

template <class F>
void BroadPhase::each_near(const Box& region, int lo, int hi, F&& f) {
  Runtime::get().flush_shape_changes();
  sync_numbering();
  if (lo >= hi) return;
  auto touches = [&](const Box& b) {
    return b.l <= region.r && region.l <= b.r && b.t <= region.b && region.t <= b.b;
  };
  for (uint32_t idx : overflow_) {
    const Record& rec = records_[idx];
    if (rec.order >= lo && rec.order < hi && touches(rec.e.box) && f(rec.e)) return;
  }
  if (!(std::isfinite(region.l) && std::isfinite(region.t) && std::isfinite(region.r) &&
        std::isfinite(region.b)))
    return;
  const CellRange q = cells_of(region);
  for (int r = q.r0; r <= q.r1; ++r)
    for (int c = q.c0; c <= q.c1; ++c) {
      const std::vector<Item>& items = cell(c, r);
      for (auto p = first_of_order(items, lo); p != items.end() && p->order < hi; ++p) {
        const Item& it = *p;
        const Box& box = records_[it.idx].e.box;
        // An instance held by several cells is reported from the first one the query shares.
        // (Summed as integers: these rarely predictable tests cost less without branches.)
        const int hits = int{c == std::max(q.c0, it.c0)} + int{r == std::max(q.r0, it.r0)} +
                         int{box.l <= region.r} + int{region.l <= box.r} + int{box.t <= region.b} +
                         int{region.t <= box.b};
        if (hits == 6 && f(records_[it.idx].e)) return;
      }
    }
}

}  // namespace eng
