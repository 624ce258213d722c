/*
 * Owns the game's instances and takes them through rooms and frames. all_ holds them in creation
 * order, while by_kind_, ids_ and dirty_ keep plain pointers that must be dropped before an object
 * is freed. Destroying an instance marks it dead and removes its id; free_destroyed releases the
 * memory later, so a loop in progress keeps valid pointers. step_frame runs the phases in turn,
 * and a room asked for with goto_room waits in pending_room_ until the RoomChange phase runs
 * change_room and, through it, load_room. Observers are told when instances enter or leave play
 * and when a room begins.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/field_access.h"

namespace eng {

Instance* find_instance(int id) { return Runtime::get().by_id(id); }

void Runtime::report(const std::string& message) const {
  if (log) log(message);
  else std::fprintf(stderr, "%s\n", message.c_str());
}

// Drops all instances at once without their destroy or clean-up events. Ids and serials start
// over, so a new run hands out the same numbers. Observers stay attached and are told of an empty
// room of the default size.
void Runtime::reset() {
  all_.clear();
  by_kind_.clear();
  ids_.clear();
  dirty_.clear();
  layers_.clear();
  async_groups_.clear();
  next_id_ = 100000;
  next_serial_ = 1;
  frame_ = 0;
  phase_ = FramePhase::PreFrame;
  room_ = pending_room_ = previous_room_ = kNone;
  room_width_ = 1920;
  room_height_ = 1080;
  next_layer_id_ = 0;
  any_destroyed_ = false;
  game_ended_ = end_requested_ = false;
  for (InstanceObserver* o : observers_) o->room_begins(room_width_, room_height_);
}

// ---------------------------------------------------------------- creation and destruction

Instance* Runtime::make(KindId kind, double x, double y, int layer_id, double depth) {
  KindRegistry& reg = KindRegistry::get();
  if (kind < 0 || static_cast<size_t>(kind) >= reg.size())
    throw std::logic_error("instance of an unregistered kind");
  const KindInfo& info = reg.info(kind);
  if (!info.make) throw std::logic_error("kind " + info.name + " cannot be created (abstract)");
  std::unique_ptr<Instance> owned = info.make();
  Instance* inst = owned.get();
  // Fields are set before the instance has an id, so no shape change is reported yet.
  inst->kind_ = kind;
  inst->x = x;
  inst->y = y;
  inst->xstart = inst->xprevious = x;
  inst->ystart = inst->yprevious = y;
  inst->layer = layer_id;
  inst->depth = depth;
  inst->id_ = next_id_++;
  inst->serial_ = next_serial_++;
  // Kinds can be registered after the first instance was made, so the table grows here. An
  // instance is listed under its exact kind only; queries for a parent kind visit the lists of the
  // whole subtree.
  if (by_kind_.size() < reg.size()) by_kind_.resize(reg.size());
  by_kind_[static_cast<size_t>(kind)].push_back(inst);
  ids_[inst->id_] = inst;
  all_.push_back(std::move(owned));
  // Observers are told last, when the instance can already be found by id and by kind. No event
  // has run yet: that is left to the caller, which lets load_room set fields first.
  notify_added(inst);
  return inst;
}

// The layer's depth is copied once. The create event may destroy the instance; the returned
// pointer stays readable until free_destroyed, but alive() may then be false.
Instance* Runtime::create(KindId kind, double x, double y, int layer_id) {
  const Layer* l = layer(layer_id);
  Instance* inst = make(kind, x, y, layer_id, l ? l->depth : 0);
  inst->on_create();
  return inst;
}

Instance* Runtime::create_layer(KindId kind, double x, double y, std::string_view layer_name) {
  int id = layer_id(layer_name);
  if (id < 0) {
    report("room " + room_name() + ": no layer named " + std::string(layer_name) + "; made one at depth 0");
    id = layer_create(0, layer_name);
  }
  return create(kind, x, y, id);
}

Instance* Runtime::create_depth(KindId kind, double x, double y, double depth) {
  Instance* inst = make(kind, x, y, kNone, depth);
  inst->on_create();
  return inst;
}

// Safe to call on null or on an instance already destroyed: both return at once.
void Runtime::destroy(Instance* inst, bool run_destroy_event) {
  if (!inst || !inst->alive_) return;
  // Marked dead before any event runs, so a destroy call from within on_destroy or on_cleanup does
  // nothing and by_id no longer finds the instance.
  inst->alive_ = false;
  ids_.erase(inst->id_);
  // An inactive instance was already reported as removed when it was deactivated.
  if (inst->active_) notify_removed(inst);
  any_destroyed_ = true;
  if (run_destroy_event) inst->on_destroy();
  inst->on_cleanup();
}

void Runtime::free_destroyed() {
  if (!any_destroyed_) return;
  any_destroyed_ = false;
  auto dead = [](const Instance* i) { return !i->alive(); };
  // The test reads the object behind each pointer, so the plain lists must be cleared of dead
  // entries before all_ frees the objects.
  std::erase_if(dirty_, dead);
  for (auto& v : by_kind_) std::erase_if(v, dead);
  std::erase_if(all_, [](const std::unique_ptr<Instance>& p) { return !p->alive(); });
}

// ---------------------------------------------------------------- queries

Instance* Runtime::by_id(int id) const {
  auto it = ids_.find(id);
  if (it == ids_.end()) return nullptr;
  return it->second->alive() ? it->second : nullptr;
}

int Runtime::count(KindId kind) const {
  // Order does not matter for a count: no merge of the kinds' lists.
  int n = 0;
  for (KindId k : KindRegistry::get().subtree(kind)) {
    // by_kind_ grows only when an instance is made, so a kind registered since then may lie past
    // its end.
    if (static_cast<size_t>(k) >= by_kind_.size()) continue;
    for (const Instance* i : by_kind_[static_cast<size_t>(k)]) n += i->alive() && i->active();
  }
  return n;
}

Instance* Runtime::first(KindId kind) const {
  // The first in creation order is the smallest serial among the kinds' first live entries.
  Instance* best = nullptr;
  for (KindId k : KindRegistry::get().subtree(kind)) {
    if (static_cast<size_t>(k) >= by_kind_.size()) continue;
    // Each list is in creation order, so its first live and active entry has its smallest serial
    // and the rest need no look. Entries with serials 7 and 9 in one list and 4 in another give 4.
    for (Instance* i : by_kind_[static_cast<size_t>(k)]) {
      if (!i->alive() || !i->active()) continue;
      if (!best || i->serial() < best->serial()) best = i;
      break;
    }
  }
  return best;
}

// n counts from 0 in the order of each(). A negative n or one past the last instance gives null.
Instance* Runtime::nth(KindId kind, int n) const {
  Instance* found = nullptr;
  int i = 0;
  each(kind, [&](Instance* inst) {
    if (i++ == n) found = inst;
  });
  return found;
}

std::vector<Instance*> Runtime::list(KindId kind) const {
  std::vector<Instance*> out;
  each(kind, [&](Instance* i) { out.push_back(i); });
  return out;
}

// ---------------------------------------------------------------- deactivation

void Runtime::set_active(Instance* inst, bool on) {
  // Leaving when nothing changes keeps the observers' added and removed calls in pairs, and a dead
  // instance cannot be activated again.
  if (!inst || !inst->alive_ || inst->active_ == on) return;
  inst->active_ = on;
  if (on) notify_added(inst);
  else notify_removed(inst);
}

void Runtime::deactivate_all(const Instance* notme) {
  for (auto& p : all_)
    if (p.get() != notme) set_active(p.get(), false);
}

void Runtime::activate_all() {
  for (auto& p : all_) set_active(p.get(), true);
}

void Runtime::deactivate_kind(KindId kind) {
  for (auto& p : all_)
    if (p->is(kind)) set_active(p.get(), false);
}

void Runtime::activate_kind(KindId kind) {
  for (auto& p : all_)
    if (p->is(kind)) set_active(p.get(), true);
}

void Runtime::deactivate(Instance* inst) { set_active(inst, false); }
void Runtime::activate(Instance* inst) { set_active(inst, true); }


bool Runtime::touches_region(const Instance& i, double left, double top, double width, double height) const {
  // Without a provider the box is the single point x, y. Edges count as touching: a box whose left
  // side is at 100 touches a region from 0 to 100.
  double l = i.x, t = i.y, r = i.x, b = i.y;
  if (bbox_provider) bbox_provider(i, &l, &t, &r, &b);
  return l <= left + width && r >= left && t <= top + height && b >= top;
}

void Runtime::deactivate_region(double left, double top, double width, double height, bool inside,
                                const Instance* notme) {
  for (auto& p : all_) {
    Instance* i = p.get();
    if (i == notme || !i->alive_ || !i->active_) continue;
    // Inside means touching the region at all; outside means lying wholly beyond it.
    if (touches_region(*i, left, top, width, height) == inside) set_active(i, false);
  }
}

void Runtime::activate_region(double left, double top, double width, double height, bool inside) {
  for (auto& p : all_) {
    Instance* i = p.get();
    if (!i->alive_ || i->active_) continue;
    if (touches_region(*i, left, top, width, height) == inside) set_active(i, true);
  }
}

// ---------------------------------------------------------------- observers

void Runtime::add_observer(InstanceObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Runtime::remove_observer(InstanceObserver* o) { std::erase(observers_, o); }

void Runtime::mark_shape_dirty(Instance* inst) {
  inst->shape_dirty_ = true;
  dirty_.push_back(inst);
}

void Runtime::flush_dirty() {
  // Observers may query (and so flush) again while being told; take the list first. A nested
  // flush gets a batch of its own.
  std::vector<Instance*> batch;
  // flushing_ is a spare buffer. The first swap puts it in batch and the second trades it for the
  // queue, so dirty_ goes on with the spare's storage. At the end the emptied batch becomes the
  // spare if it is the larger, which avoids an allocation on each flush.
  batch.swap(flushing_);
  batch.swap(dirty_);
  for (Instance* i : batch) {
    // Cleared before the observers are told, so a change made while they run can be marked anew
    // for the next flush.
    i->shape_dirty_ = false;
    if (i->alive_ && i->active_)
      for (InstanceObserver* o : observers_) o->shape_changed(i);
  }
  batch.clear();
  if (flushing_.capacity() < batch.capacity()) flushing_.swap(batch);
}

void Runtime::notify_added(Instance* inst) {
  for (InstanceObserver* o : observers_) o->instance_added(inst);
}

void Runtime::notify_removed(Instance* inst) {
  for (InstanceObserver* o : observers_) o->instance_removed(inst);
}

// ---------------------------------------------------------------- layers

Layer* Runtime::layer(int id) {
  // The pointer leads into layers_ and does not survive layer_create or a room change; keep the id
  // instead.
  for (Layer& l : layers_)
    if (l.id == id) return &l;
  return nullptr;
}

Layer* Runtime::layer(std::string_view name) {
  for (Layer& l : layers_)
    if (l.name == name) return &l;
  return nullptr;
}

int Runtime::layer_id(std::string_view name) const {
  for (const Layer& l : layers_)
    if (l.name == name) return l.id;
  return -1;
}

int Runtime::layer_create(int depth, std::string_view name) {
  Layer l;
  l.id = next_layer_id_++;
  l.name = name.empty() ? "_layer_" + std::to_string(l.id) : std::string(name);
  l.depth = depth;
  l.type = LayerType::Instances;
  layers_.push_back(std::move(l));
  return layers_.back().id;
}

// ---------------------------------------------------------------- rooms

const std::string& Runtime::room_name() const {
  static const std::string none = "(no room)";
  return RoomTable::get().exists(room_) ? RoomTable::get().name(room_) : none;
}

void Runtime::goto_room(int room) {
  if (!RoomTable::get().exists(room))
    throw std::runtime_error("room " + std::to_string(room) + " does not exist");
  // Only noted here. Several requests before the change leave the last one in force.
  pending_room_ = room;
}

void Runtime::goto_room(std::string_view name) { pending_room_ = RoomTable::get().require(name); }

void Runtime::enter_room_now(int room) {
  pending_room_ = room;
  change_room();
}

void Runtime::change_room() {
  const int target = pending_room_;
  // Cleared before any event runs, so a goto_room from an event during the change is kept as a new
  // request.
  pending_room_ = kNone;
  if (!RoomTable::get().exists(target)) return;
  // Load the description first: a broken room file fails before anything is torn down.
  const RoomDef& def = RoomTable::get().def(target);
  if (room_ != kNone) {
    // The count is fixed and the pointer fetched afresh each turn, because an event may create
    // instances: that can move the contents of all_, and the newcomers get no room end event.
    const size_t n = all_.size();
    for (size_t i = 0; i < n; ++i) {
      Instance* p = all_[i].get();
      if (p->alive_ && p->active_) p->on_room_end();
    }
  }
  // Everything not persistent goes with the room: clean-up runs, the destroy event does not.
  std::unordered_map<const Instance*, std::string> kept_layers;
  // Here the size is read again each turn, so an instance created by a clean-up event is swept up
  // too unless it is persistent.
  for (size_t i = 0; i < all_.size(); ++i) {
    Instance* p = all_[i].get();
    if (!p->alive_) continue;
    if (p->persistent) {
      const Layer* l = layer(p->layer);
      // Layer ids start again from 0 in the new room, so the name is what can be carried across.
      kept_layers[p] = l ? l->name : std::string();
      continue;
    }
    p->alive_ = false;
    ids_.erase(p->id_);
    if (p->active_) notify_removed(p);
    any_destroyed_ = true;
    p->on_cleanup();
  }
  free_destroyed();

  previous_room_ = room_;
  room_ = target;
  room_width_ = def.width;
  room_height_ = def.height;
  layers_.clear();
  next_layer_id_ = 0;
  for (const LayerDef& ld : def.layers) {
    Layer l;
    static_cast<LayerDef&>(l) = ld;
    l.id = next_layer_id_++;
    layers_.push_back(std::move(l));
  }
  // Must come before the notify_added calls below: observers first hear of the new room and are
  // then given the active persistent instances again.
  for (InstanceObserver* o : observers_) o->room_begins(room_width_, room_height_);
  for (auto& p : all_) {
    Instance* i = p.get();
    auto it = kept_layers.find(i);
    if (it != kept_layers.end() && !it->second.empty()) {
      int id = layer_id(it->second);
      // When the new room has no layer of that name, one is made at the instance's own depth, cut
      // to a whole number. The instance's depth is not changed in either case.
      if (id < 0) id = layer_create(static_cast<int>(i->depth), it->second);
      i->layer = id;
    } else {
      i->layer = kNone;
    }
    if (i->active_) notify_added(i);
  }
  load_room(target);
}

void Runtime::load_room(int room) {
  const RoomDef& def = RoomTable::get().def(room);
  KindRegistry& reg = KindRegistry::get();
  // The first instance layer takes in objects whose layer is unnamed or unknown.
  int first_instance_layer = -1;
  for (const Layer& l : layers_)
    if (l.type == LayerType::Instances) {
      first_instance_layer = l.id;
      break;
    }
  for (const PlacedInstance& p : def.instances) {
    const KindId kind = reg.find(p.kind);
    if (kind == kNoKind || !reg.info(kind).make) {
      report("room " + def.name + ": unknown kind '" + p.kind + "' skipped");
      continue;
    }
    int lid = p.layer.empty() ? first_instance_layer : layer_id(p.layer);
    // With no instance layer to fall back on, one is made at depth 0. first_instance_layer stays
    // -1, but the next object of the same layer name finds the layer just made.
    if (lid < 0) lid = first_instance_layer >= 0 ? first_instance_layer : layer_create(0, p.layer.empty() ? "Instances" : p.layer);
    const Layer* l = layer(lid);
    // make rather than create, because the scale, the angle and the defaults must be in place when
    // on_create runs.
    Instance* inst = make(kind, p.x, p.y, lid, l ? l->depth : 0);
    inst->image_xscale = p.xscale;
    inst->image_yscale = p.yscale;
    inst->image_angle = p.angle;
    std::string err;
    for (const auto& [name, value] : p.defaults.items())
      if (!set_field(*inst, name, value, &err)) report("room " + def.name + ": " + p.kind + "." + err);
    if (placing) placing(*inst, p);
    inst->on_create();
    // The create event may have destroyed the instance; its settings and creation code are then
    // skipped.
    if (!inst->alive_) continue;
    for (const auto& [name, value] : p.settings.items())
      if (!set_field(*inst, name, value, &err)) report("room " + def.name + ": " + p.kind + "." + err);
    if (placed) placed(*inst, p);
    if (!inst->alive_) continue;
    if (!p.code.empty()) {
      if (const auto* code = RoomTable::get().instance_code(p.code)) (*code)(*inst);
      else report("room " + def.name + ": no instance code named '" + p.code + "'");
    }
  }
  if (!def.creation_code.empty()) {
    if (const auto* code = RoomTable::get().room_code(def.creation_code)) (*code)();
    else report("room " + def.name + ": no room code named '" + def.creation_code + "'");
  }
  if (room_placed) room_placed(def);
  // Persistent instances brought from the last room get the room start event as well. Those
  // created by the event itself do not.
  const size_t n = all_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* p = all_[i].get();
    if (p->alive_ && p->active_) p->on_room_start();
  }
}

// ---------------------------------------------------------------- the frame

void Runtime::post_audio_group_loaded(int group) { async_groups_.push_back(group); }

void Runtime::end_game() { end_requested_ = true; }

void Runtime::step_frame() {
  clock().frame_tick();
  for (FramePhase p : kFrameOrder) {
    phase_ = p;
    if (phase_probe) phase_probe(p);
    run_events(p);
    // Leaves at once when the game has ended, so the last frame is not counted.
    if (game_ended_) return;
  }
  ++frame_;
}

void Runtime::run_events(FramePhase phase) {
  // Instances created during a phase do not run it in this frame.
  const size_t n = all_.size();
  // The pointer is looked up on each turn since an event may create instances and move all_.
  // Instances destroyed or deactivated earlier in the same pass are skipped.
  auto each_live = [&](auto&& f) {
    for (size_t i = 0; i < n && i < all_.size(); ++i) {
      Instance* p = all_[i].get();
      if (p->alive_ && p->active_) f(p);
    }
  };
  switch (phase) {
    case FramePhase::PreFrame:
      for (auto& f : pre_frame) f();
      break;
    case FramePhase::Async: {
      std::vector<int> groups;
      // Taken out first, so a group posted by one of these events waits for the next frame.
      groups.swap(async_groups_);
      for (int g : groups) each_live([&](Instance* p) { p->on_audio_group_loaded(g); });
      break;
    }
    case FramePhase::BeginStep:
      // A pass of its own: every previous position is saved before a begin step event can move any
      // other instance.
      each_live([](Instance* p) {
        p->xprevious = p->x;
        p->yprevious = p->y;
      });
      each_live([](Instance* p) { p->on_begin_step(); });
      break;
    case FramePhase::Alarms:
      each_live([](Instance* p) {
        for (int k = 0; k < kAlarmCount; ++k) {
          // Zero or less is idle. An alarm set to 3 goes 2, 1, 0 and fires in the third Alarms
          // phase.
          if (p->alarm[static_cast<size_t>(k)] <= 0) continue;
          if (--p->alarm[static_cast<size_t>(k)] == 0) {
            // Set to idle before the event, so that the event can set the same alarm again.
            p->alarm[static_cast<size_t>(k)] = -1;
            p->on_alarm(k);
            if (!p->alive_) return;
          }
        }
      });
      break;
    case FramePhase::Step:
      each_live([](Instance* p) { p->on_step(); });
      break;
    case FramePhase::EndStep:
      each_live([](Instance* p) { p->on_end_step(); });
      break;
    case FramePhase::Animate: {
      const AssetDB& db = AssetDB::get();
      each_live([&](Instance* p) {
        if (p->image_speed == 0 || !db.sprite_exists(p->sprite_index)) return;
        const SpriteInfo& s = db.sprite(p->sprite_index);
        const int frames = s.frame_count();
        if (frames <= 0) return;
        // fps is per second and the step is a sixtieth: at speed 1 and 15 fps the index grows by
        // 0.25. It then wraps both ways: with 4 frames, 4.25 becomes 0.25 and -0.5 becomes 3.5.
        p->image_index += p->image_speed * s.fps / 60.0;
        if (p->image_index >= frames || p->image_index < 0)
          p->image_index -= std::floor(p->image_index / frames) * frames;
      });
      break;
    }
    case FramePhase::Draw:
      if (draw_enabled) run_draw();
      break;
    case FramePhase::DrawGui:
      if (!draw_enabled) break;
      if (render.begin_gui) render.begin_gui();
      each_live([](Instance* p) {
        if (p->visible) p->on_draw_gui();
      });
      if (render.end_gui) render.end_gui();
      break;
    case FramePhase::PostFrame:
      for (auto& f : post_frame) f();
      break;
    case FramePhase::Cleanup:
      free_destroyed();
      break;
    case FramePhase::RoomChange:
      // Ending the game takes precedence over a waiting room change. Inactive instances get the
      // game end event too.
      if (end_requested_) {
        const size_t m = all_.size();
        for (size_t i = 0; i < m; ++i)
          if (all_[i]->alive_) all_[i]->on_game_end();
        game_ended_ = true;
      } else if (pending_room_ != kNone) {
        change_room();
      }
      break;
  }
}

void Runtime::run_draw() {
  struct Item {
    double depth;
    uint64_t order;  // layers first at equal depth, then instances in creation order
    const Layer* layer;
    Instance* inst;
  };
  // The list is complete before anything is drawn, so instances created or depths changed by a
  // draw event do not affect this frame's order.
  std::vector<Item> items;
  items.reserve(all_.size() + layers_.size());
  // An instance layer is drawn too, after its own instances: what the renderer hangs on it (its
  // particle systems) shows over them.
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (!layers_[i].visible) continue;
    // The numbers form three bands at equal depth: other layers from 0, instances from 2^40 by
    // serial, instance layers from 2^62. At depth 0 a tile layer is drawn first, then the
    // instances, oldest first, then the instance layer.
    const uint64_t order = layers_[i].type == LayerType::Instances ? (1ull << 62) + i : i;
    items.push_back({static_cast<double>(layers_[i].depth), order, &layers_[i], nullptr});
  }
  for (auto& p : all_) {
    Instance* i = p.get();
    // An instance without a layer depends on its own visible flag alone; otherwise its layer must
    // be visible as well.
    if (!i->alive_ || !i->active_ || !i->visible) continue;
    const Layer* l = i->layer >= 0 ? layer(i->layer) : nullptr;
    if (l && !l->visible) continue;
    items.push_back({i->depth, (1ull << 40) + i->serial_, nullptr, i});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // The greater depth is farther back and is drawn first.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  if (render.begin_draw) render.begin_draw();
  for (const Item& it : items) {
    if (it.layer) {
      if (render.draw_layer) render.draw_layer(*it.layer);
    } else if (it.inst->alive_) {
      // alive_ is tested again because an earlier draw event may have destroyed this instance
      // after the list was made.
      it.inst->on_draw();
    }
  }
  if (render.end_draw) render.end_draw();
}

}  // namespace eng
