/*
 * Answers questions about an instance from its kind's registry entry and its sprite's asset
 * record, and passes drawing and shape changes on to the runtime.
 */
#include "engine/core/instance.h"

#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"

namespace eng {

Instance::Instance() = default;
Instance::~Instance() = default;

Handle::Handle(const Instance* inst) : id_(inst ? inst->id() : kNone) {}

const std::string& Instance::kind_name() const { return KindRegistry::get().name(kind_); }

bool Instance::is(KindId k) const { return KindRegistry::get().is_a(kind_, k); }

KindId Instance::parent_kind() const { return KindRegistry::get().info(kind_).parent; }

int Instance::image_number() const {
  const AssetDB& db = AssetDB::get();
  return db.sprite_exists(sprite_index) ? db.sprite(sprite_index).frame_count() : 0;
}

int Instance::sprite_width() const {
  const AssetDB& db = AssetDB::get();
  // A mirrored sprite has a negative scale, so the sign is dropped: width 64 at scale -1.5 gives
  // 96.
  return db.sprite_exists(sprite_index)
             ? static_cast<int>(std::lround(db.sprite(sprite_index).w * std::fabs(image_xscale.get())))
             : 0;
}

int Instance::sprite_height() const {
  const AssetDB& db = AssetDB::get();
  return db.sprite_exists(sprite_index)
             ? static_cast<int>(std::lround(db.sprite(sprite_index).h * std::fabs(image_yscale.get())))
             : 0;
}

void Instance::on_draw() { draw_self(); }

void Instance::draw_self() {
  // Without an installed hook, or with a negative sprite index, drawing does nothing.
  auto& hook = Runtime::get().render.draw_self;
  if (hook && sprite_index >= 0) hook(*this);
}

void notify_shape_changed(Instance* owner) {
  // Changes made before the instance has an id are not reported, and the dirty flag keeps one
  // already marked from being marked again.
  if (owner && owner->id_ != kNone && !owner->shape_dirty_) Runtime::get().mark_shape_dirty(owner);
}

}  // namespace eng
