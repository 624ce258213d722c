#pragma once
// The world: every instance of the current room, the kind queries, the frame and room changes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"
#include "engine/core/room.h"

namespace eng {

// Lets a module (the collision broad phase) follow instances without the core knowing it.
class InstanceObserver {
 public:
  virtual ~InstanceObserver() = default;
  virtual void instance_added(Instance* inst) = 0;      // created or reactivated
  virtual void instance_removed(Instance* inst) = 0;    // destroyed or deactivated
  virtual void shape_changed(Instance* inst) = 0;       // position, scale, angle, sprite or mask
  virtual void room_begins(int width, int height) = 0;  // before the room's instances are made
};

// What the renderer plugs in; without it (headless, tests) nothing is drawn.
struct RenderHooks {
  std::function<void(Instance&)> draw_self;
  std::function<void(const Layer&)> draw_layer;
  std::function<void()> begin_draw, end_draw, begin_gui, end_gui;
};

class Runtime {
 public:
  static Runtime& get() {
    static Runtime r;
    return r;
  }

  // Forgets every instance, layer and pending change (tests, and the game's end).
  void reset();

  // ---- creation and destruction
  Instance* create(KindId kind, double x, double y, int layer_id);
  Instance* create_layer(KindId kind, double x, double y, std::string_view layer_name);
  Instance* create_depth(KindId kind, double x, double y, double depth);
  template <class T>
  T* create_layer(double x, double y, std::string_view layer_name) {
    return static_cast<T*>(create_layer(kind_id<T>(), x, y, layer_name));
  }
  template <class T>
  T* create_depth(double x, double y, double depth) {
    return static_cast<T*>(create_depth(kind_id<T>(), x, y, depth));
  }
  // Runs the destroy event (unless told not to) and clean-up; harmless on a gone instance.
  void destroy(Instance* inst, bool run_destroy_event = true);

  // ---- queries; a kind includes its sub-kinds; creation order; inactive and destroyed are skipped
  Instance* by_id(int id) const;
  bool exists(KindId kind) const { return first(kind) != nullptr; }
  int count(KindId kind) const;
  Instance* first(KindId kind) const;
  Instance* nth(KindId kind, int n) const;
  std::vector<Instance*> list(KindId kind) const;
  // Calls f on each instance of the kind. Instances created inside the loop are not visited;
  // destroyed ones are skipped from the moment they are destroyed.
  template <class F>
  void each(KindId kind, F&& f) const;
  template <class T, class F>
  void each(F&& f) const {
    each(kind_id<T>(), [&](Instance* i) { f(static_cast<T*>(i)); });
  }
  template <class T>
  T* first() const { return static_cast<T*>(first(kind_id<T>())); }
  template <class T>
  bool exists() const { return exists(kind_id<T>()); }
  template <class T>
  int count() const { return count(kind_id<T>()); }
  // Every live, active instance in creation order (the frame's own walk).
  const std::vector<std::unique_ptr<Instance>>& all() const { return all_; }

  // ---- deactivation (an inactive instance runs no events and answers no query)
  void deactivate_all(const Instance* notme = nullptr);
  void activate_all();
  void deactivate_kind(KindId kind);
  void activate_kind(KindId kind);
  void deactivate(Instance* inst);
  void activate(Instance* inst);
  // Instances whose bounding box lies inside (or, inside=false, outside) the rectangle.
  void deactivate_region(double left, double top, double width, double height, bool inside,
                         const Instance* notme = nullptr);
  void activate_region(double left, double top, double width, double height, bool inside);

  // ---- rooms and layers
  void goto_room(int room);                 // happens after the current frame
  void goto_room(std::string_view name);    // throws std::runtime_error naming an unknown room
  void restart_room() { goto_room(room_); }
  void enter_room_now(int room);            // immediate (boot and tests)
  int room() const { return room_; }
  const std::string& room_name() const;
  int room_width() const { return room_width_; }
  int room_height() const { return room_height_; }
  bool room_change_pending() const { return pending_room_ != kNone; }
  int pending_room() const { return pending_room_; }
  int previous_room() const { return previous_room_; }

  std::vector<Layer>& layers() { return layers_; }
  Layer* layer(int id);
  Layer* layer(std::string_view name);
  int layer_id(std::string_view name) const;  // -1 when missing
  bool layer_exists(std::string_view name) const { return layer_id(name) >= 0; }
  int layer_create(int depth, std::string_view name = {});

  // ---- the frame
  void step_frame();
  uint64_t frame() const { return frame_; }
  FramePhase phase() const { return phase_; }
  bool draw_enabled = true;  // false: draw events are not run (fast headless runs)
  RenderHooks render;
  std::vector<std::function<void()>> pre_frame;   // before the step events
  std::vector<std::function<void()>> post_frame;  // after drawing, before clean-up
  // Called once per phase with the phase about to run (tests record the order).
  std::function<void(FramePhase)> phase_probe;
  // The collision module tells the runtime an instance's bounding box (region deactivation).
  // Without it an instance is the point at its position.
  std::function<void(const Instance&, double* l, double* t, double* r, double* b)> bbox_provider;
  // Game code hears of each instance a room places: `placing` after its declared defaults and
  // before its create event, `placed` after its create event and the file's settings (it may
  // destroy the instance), `room_placed` once every placed instance and the room's creation code
  // have run, before the room start events.
  std::function<void(Instance&, const PlacedInstance&)> placing, placed;
  std::function<void(const RoomDef&)> room_placed;
  // Where problems in room data are reported (an unknown kind or field); stderr by default.
  std::function<void(const std::string&)> log;

  // ---- asynchronous reports, delivered in the next frame's Async phase
  void post_audio_group_loaded(int group);

  // ---- the end of the game
  void end_game();  // game end events run after this frame
  bool game_ended() const { return game_ended_; }

  // ---- observers and shape tracking
  void add_observer(InstanceObserver* o);
  void remove_observer(InstanceObserver* o);
  // Tells observers about every shape change since the last call.
  void flush_shape_changes() {
    if (!dirty_.empty()) flush_dirty();
  }
  void mark_shape_dirty(Instance* inst);

 private:
  Instance* make(KindId kind, double x, double y, int layer_id, double depth);
  void report(const std::string& message) const;
  void run_events(FramePhase p);
  void run_draw();
  void free_destroyed();
  void change_room();
  void load_room(int room);
  void set_active(Instance* inst, bool on);
  // Does the instance's box (its point when no box is known) touch the region, edges included?
  bool touches_region(const Instance& i, double left, double top, double width, double height) const;
  void notify_added(Instance* inst);
  void notify_removed(Instance* inst);
  void flush_dirty();

  std::vector<std::unique_ptr<Instance>> all_;
  std::vector<std::vector<Instance*>> by_kind_;  // exact kind -> instances in creation order
  std::unordered_map<int, Instance*> ids_;
  std::vector<Instance*> dirty_;
  std::vector<Instance*> flushing_;  // the batch being told, kept to reuse its storage
  std::vector<InstanceObserver*> observers_;
  std::vector<Layer> layers_;
  std::vector<int> async_groups_;
  int next_id_ = 100000;
  uint64_t next_serial_ = 1;
  uint64_t frame_ = 0;
  FramePhase phase_ = FramePhase::PreFrame;
  int room_ = kNone, pending_room_ = kNone, previous_room_ = kNone;
  int room_width_ = 1920, room_height_ = 1080;
  int next_layer_id_ = 0;
  bool any_destroyed_ = false;
  bool game_ended_ = false, end_requested_ = false;
};

inline Runtime& rt() { return Runtime::get(); }

template <class F>
void Runtime::each(KindId kind, F&& f) const {
  const auto& kinds = KindRegistry::get().subtree(kind);
  if (kinds.size() == 1) {
    if (static_cast<size_t>(kind) >= by_kind_.size()) return;
    const auto& v = by_kind_[static_cast<size_t>(kind)];
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
      Instance* inst = v[i];
      if (inst->alive() && inst->active()) f(inst);
    }
    return;
  }
  // Several kinds: merge their lists by creation serial. Sizes are fixed at the start so that
  // instances created inside the loop are not visited.
  struct Cursor {
    const std::vector<Instance*>* v;
    size_t i, n;
  };
  Cursor local[16];
  std::vector<Cursor> heap_cursors;
  Cursor* cur = local;
  size_t nc = 0;
  if (kinds.size() > 16) {
    heap_cursors.resize(kinds.size());
    cur = heap_cursors.data();
  }
  for (KindId k : kinds) {
    if (static_cast<size_t>(k) >= by_kind_.size()) continue;
    const auto& v = by_kind_[static_cast<size_t>(k)];
    if (!v.empty()) cur[nc++] = Cursor{&v, 0, v.size()};
  }
  for (;;) {
    Cursor* best = nullptr;
    for (size_t c = 0; c < nc; ++c) {
      if (cur[c].i < cur[c].n &&
          (!best || (*cur[c].v)[cur[c].i]->serial() < (*best->v)[best->i]->serial()))
        best = &cur[c];
    }
    if (!best) return;
    Instance* inst = (*best->v)[best->i++];
    if (inst->alive() && inst->active()) f(inst);
  }
}

}  // namespace eng
