#pragma once
// The base of every object kind: the engine's built-in fields and the events the frame runs.
#include <array>
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/kind.h"
#include "engine/core/types.h"

namespace eng {

class Runtime;

inline constexpr int kAlarmCount = 12;

class Instance {
 public:
  Instance();
  virtual ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  int id() const { return id_; }
  KindId kind() const { return kind_; }
  const std::string& kind_name() const;
  // True from creation until destroy is called (destroyed instances linger until the frame ends).
  bool alive() const { return alive_; }
  bool active() const { return active_; }
  // Creation serial: the order queries return instances in.
  uint64_t serial() const { return serial_; }
  // Is this instance of kind k or one of its sub-kinds?
  bool is(KindId k) const;
  template <class T>
  bool is() const { return is(kind_id<T>()); }
  // The direct parent kind of this instance's kind.
  KindId parent_kind() const;

  // Built-in fields. Those the collision broad phase depends on are tracked.
  Tracked<double> x{this, 0.0};
  Tracked<double> y{this, 0.0};
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  double depth = 0;
  int layer = kNone;  // layer id in the current room
  Tracked<int> sprite_index{this, kNone};
  double image_index = 0;
  double image_speed = 1;  // multiplier of the sprite's own speed; the engine advances image_index
  Tracked<double> image_xscale{this, 1.0};
  Tracked<double> image_yscale{this, 1.0};
  Tracked<double> image_angle{this, 0.0};
  int image_blend = 0xFFFFFF;  // 24-bit colour, blue in the high byte
  double image_alpha = 1;
  Tracked<int> mask_index{this, kNone};  // kNone: the sprite's own mask
  bool visible = true;
  bool persistent = false;
  std::array<int, kAlarmCount> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Where the collision module keeps its record of this instance; it checks the record is this
  // instance's before trusting it, so a stale number is harmless.
  uint32_t collide_slot = UINT32_MAX;

  // Derived values of the current sprite.
  int image_number() const;
  int sprite_width() const;   // scaled
  int sprite_height() const;  // scaled

  // Events. A child that extends its parent's handler calls the parent's first.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_cleanup() {}
  virtual void on_begin_step() {}
  virtual void on_alarm(int k) {}
  virtual void on_step() {}
  virtual void on_end_step() {}
  virtual void on_draw();  // default: draws the sprite at the instance (draw_self)
  virtual void on_draw_gui() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_game_end() {}
  virtual void on_user(int n) {}
  virtual void on_audio_group_loaded(int group) {}

  // Runs user event n on this instance (other objects call it).
  void event_user(int n) { on_user(n); }
  // Draws the current sprite frame with the instance's transform and blend.
  void draw_self();

 private:
  friend class Runtime;
  int id_ = kNone;
  KindId kind_ = kNoKind;
  uint64_t serial_ = 0;
  bool alive_ = true;
  bool active_ = true;
  bool shape_dirty_ = false;
  friend void notify_shape_changed(Instance*);
};

template <class T>
T* Ref<T>::get() const {
  Instance* i = h_.get();
  return (i && i->is(kind_id<T>())) ? static_cast<T*>(i) : nullptr;
}

}  // namespace eng
