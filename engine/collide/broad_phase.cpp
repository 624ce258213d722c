/*
 * Keeps a grid of cells in step with the room's instances. Attaching replays the current room and
 * its live instances through the callbacks that later events use. An instance gets a record and a
 * shape at one index, and that index goes into the cells its box covers, into the overflow list,
 * or nowhere when the mask is empty. Moving means taking the index out by the cells the record
 * remembers, then putting it in by the new shape. Kind numbers are synced before populations
 * change, since renumbering recounts them from the records.
 */
#include "engine/collide/broad_phase.h"

#include <algorithm>

namespace eng {

namespace {
// An instance spanning more cells than this (a floor across a huge room) waits in the overflow list.
constexpr int kMaxCellsPerInstance = 64;
// The grid never holds more cells than this; larger rooms get larger cells.
constexpr long kMaxCells = 1L << 16;

// Fills the gap with the last element, so order is lost: fit for the overflow list, not for the
// sorted cells.
template <class V, class Match>
void erase_one(V& v, Match&& match) {
  auto it = std::find_if(v.begin(), v.end(), match);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}
}  // namespace

BroadPhase& BroadPhase::attach() {
  // Never destroyed: instances may still report to it while the program exits.
  static BroadPhase* world = [] {
    auto* w = new BroadPhase();
    // Set before the replay below, so that a get() reached from it finds this object instead of
    // entering the static's initialisation again.
    world_ = w;
    Runtime& rt = Runtime::get();
    rt.add_observer(w);
    rt.bbox_provider = [](const Instance& inst, double* l, double* t, double* r, double* b) {
      const Shape s = Shape::of(inst);
      if (s.empty()) return;  // keeps the point at the instance's position
      *l = s.box().l, *t = s.box().t, *r = s.box().r, *b = s.box().b;
    };
    // The grid must be sized before instances are added, because placing them indexes its cells.
    w->room_begins(rt.room_width(), rt.room_height());
    for (const auto& p : rt.all())
      if (p->alive() && p->active()) w->instance_added(p.get());
    return w;
  }();
  return *world;
}

BroadPhase::BroadPhase() = default;

// Drops every record. Slot numbers that instances still carry are harmless, as record_of also
// compares pointer and serial.
void BroadPhase::room_begins(int width, int height) {
  ++generation_;
  width = std::max(width, 1);
  height = std::max(height, 1);
  shift_ = 7;
  // Cells needed at a given size, rounded up each way. A 40000 x 40000 room needs 313 x 313 =
  // 97969 cells of 128, over the limit, so it gets cells of 256: 157 x 157 = 24649.
  auto count = [&](int s) {
    return static_cast<long>((width + (1 << s) - 1) >> s) * static_cast<long>((height + (1 << s) - 1) >> s);
  };
  while (count(shift_) > kMaxCells && shift_ < 20) ++shift_;
  inv_cell_ = 1.0 / static_cast<double>(1 << shift_);  // a power of two: exact
  cols_ = std::max(1, (width + (1 << shift_) - 1) >> shift_);
  rows_ = std::max(1, (height + (1 << shift_) - 1) >> shift_);
  cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), {});
  overflow_.clear();
  records_.clear();
  shapes_.clear();
  free_.clear();
  population_.assign(population_.size(), 0);
}

void BroadPhase::count(KindId kind, int by) {
  const KindRegistry& reg = KindRegistry::get();
  for (KindId k = kind; k >= 0 && static_cast<size_t>(k) < population_.size(); k = reg.info(k).parent)
    population_[static_cast<size_t>(k)] += by;
}

// An 8 x 8 block of cells stays in the grid; 9 x 8 is 72 and goes to overflow. Boxes wholly
// outside go there too, as clamping would pile them into the edge cells.
bool BroadPhase::belongs_to_overflow(const Box& b, const CellRange& r) const {
  const double w = static_cast<double>(cols_ << shift_), h = static_cast<double>(rows_ << shift_);
  const bool outside = b.r <= 0 || b.b <= 0 || b.l >= w || b.t >= h;
  const long cells = static_cast<long>(r.c1 - r.c0 + 1) * static_cast<long>(r.r1 - r.r0 + 1);
  return outside || cells > kMaxCellsPerInstance;
}

void BroadPhase::place(uint32_t idx) {
  shapes_[idx] = Shape::of(*records_[idx].e.inst);
  put(idx);
}

// The record must hold no cells yet, or its index would be entered twice. An empty or non-finite
// box gets none, but the record remains, so a later shape change can place it.
void BroadPhase::put(uint32_t idx) {
  Record& rec = records_[idx];
  const Shape& s = shapes_[idx];
  rec.e.box = s.box();
  rec.e.is_box = s.is_box();
  if (s.empty() || !(std::isfinite(s.box().l) && std::isfinite(s.box().t) && std::isfinite(s.box().r) &&
                     std::isfinite(s.box().b)))
    return;
  rec.order = order_of(rec.e.kind);
  const CellRange r = cells_of(rec.e.box);
  if (belongs_to_overflow(rec.e.box, r)) {
    rec.overflow = true;
    overflow_.push_back(idx);
    return;
  }
  rec.c0 = r.c0, rec.r0 = r.r0, rec.c1 = r.c1, rec.r1 = r.r1;
  const int order = rec.order;
  for (int y = r.r0; y <= r.r1; ++y)
    for (int x = r.c0; x <= r.c1; ++x) {
      std::vector<Item>& items = cell(x, y);
      // Inserting after equal orders keeps the cell sorted: a 5 joining 2, 5, 5, 9 goes just
      // before the 9.
      auto at = std::upper_bound(items.begin(), items.end(), order, [](int o, const Item& it) { return o < it.order; });
      items.insert(at, Item{idx, r.c0, r.r0, order});
    }
}

int BroadPhase::order_of(KindId k) const {
  KindRegistry& reg = KindRegistry::get();
  reg.finalize();
  return k >= 0 && static_cast<size_t>(k) < reg.size() ? reg.info(k).order_in : -1;
}

// Populations are rebuilt from the records, where free ones have no instance and are skipped.
// Cells are sorted again because each_near searches them by order.
void BroadPhase::renumber() {
  ++generation_;
  numbering_ = KindRegistry::get().numbering();
  population_.assign(KindRegistry::get().size(), 0);
  for (Record& rec : records_) {
    rec.order = order_of(rec.e.kind);
    if (rec.e.inst) count(rec.e.kind, 1);
  }
  for (auto& items : cells_) {
    for (Item& it : items) it.order = order_of(records_[it.idx].e.kind);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  }
}

// Works from the cells the record remembers, not from the current shape. With none held, the range
// is empty and the loops do not run.
void BroadPhase::unplace(uint32_t idx) {
  Record& rec = records_[idx];
  if (rec.overflow) erase_one(overflow_, [&](uint32_t i) { return i == idx; });
  for (int y = rec.r0; y <= rec.r1; ++y)
    for (int x = rec.c0; x <= rec.c1; ++x) {
      std::vector<Item>& items = cell(x, y);  // erased in place: the cell stays sorted
      auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.idx == idx; });
      if (it != items.end()) items.erase(it);
    }
  rec.overflow = false;
  rec.c0 = rec.r0 = 0;
  rec.c1 = rec.r1 = -1;
}

void BroadPhase::instance_added(Instance* inst) {
  ++generation_;
  // An instance already held is only reshaped, so it is not counted twice.
  if (record_of(*inst) >= 0) {
    shape_changed(inst);
    return;
  }
  sync_numbering();  // before the record exists: a renumbering counts the records it finds
  uint32_t idx;
  if (!free_.empty()) {
    idx = free_.back();
    free_.pop_back();
    records_[idx] = Record{};
  } else {
    idx = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    shapes_.emplace_back();
  }
  records_[idx].e.inst = inst;
  records_[idx].e.slot = idx;
  inst->collide_slot = idx;
  records_[idx].e.kind = inst->kind();
  records_[idx].e.serial = inst->serial();
  count(inst->kind(), 1);
  place(idx);
}

void BroadPhase::instance_removed(Instance* inst) {
  ++generation_;
  const long found = record_of(*inst);
  if (found < 0) return;
  const auto idx = static_cast<uint32_t>(found);
  sync_numbering();
  // Counted down after the sync, because a renumbering would still have counted this record.
  count(records_[idx].e.kind, -1);
  unplace(idx);
  // The record is blanked rather than erased, since cells refer to other records by index.
  records_[idx] = Record{};
  free_.push_back(idx);
}

void BroadPhase::shape_changed(Instance* inst) {
  ++generation_;
  const long found = record_of(*inst);
  if (found < 0) return;
  const auto idx = static_cast<uint32_t>(found);
  Record& rec = records_[idx];
  const Shape& s = shapes_[idx] = Shape::of(*inst);
  // Re-bucket only when the box leaves the cells it holds; otherwise just note the new box.
  if (!rec.overflow && rec.c1 >= rec.c0 && !s.empty()) {
    const CellRange r = cells_of(s.box());
    if (r.c0 == rec.c0 && r.r0 == rec.r0 && r.c1 == rec.c1 && r.r1 == rec.r1 &&
        !belongs_to_overflow(s.box(), r)) {
      rec.e.box = s.box();
      rec.e.is_box = s.is_box();
      return;
    }
  }
  unplace(idx);
  put(idx);
}

}  // namespace eng
