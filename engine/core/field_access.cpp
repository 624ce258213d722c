/*
 * Resolves a field name against the instance's built-in members first, then against the FieldDesc
 * accessors registered for its kind or an ancestor. Values travel as JSON both ways: writes
 * convert the value and can fail with a reason, while reads of an unknown name give null.
 */
#include "engine/core/field_access.h"

#include "engine/core/assets.h"
#include "engine/core/instance.h"
#include "engine/core/kind.h"

namespace eng {

namespace {

// Booleans count as 1 and 0. Other types, numeric strings included, return false and leave out
// untouched.
bool number(const nlohmann::json& v, double* out) {
  if (v.is_number()) *out = v.get<double>();
  else if (v.is_boolean()) *out = v.get<bool>() ? 1 : 0;
  else return false;
  return true;
}

// A sprite may be given by name or by id.
bool sprite_value(const nlohmann::json& v, int* out) {
  // An unknown name fails here, but a number is taken as an id without a lookup, so -4 (kNone) can
  // clear the field; 2.9 is cut to 2.
  if (v.is_string()) {
    *out = AssetDB::get().sprite_find(v.get<std::string>());
    return *out != kNone;
  }
  double d;
  if (!number(v, &d)) return false;
  *out = static_cast<int>(d);
  return true;
}

}  // namespace

bool set_field(Instance& inst, std::string_view name, const nlohmann::json& value, std::string* error) {
  double d = 0;
  int s = kNone;
  // Failures return through here, so a message starts with the field name, as in "depth: expects a
  // number". A null error pointer just drops the text.
  auto bad = [&](const char* why) {
    if (error) *error = std::string(name) + ": " + why;
    return false;
  };
  if (name == "x" || name == "y" || name == "image_xscale" || name == "image_yscale" ||
      name == "image_angle" || name == "image_alpha" || name == "image_index" || name == "image_speed" ||
      name == "depth" || name == "image_blend") {
    // Converting before assigning means a rejected value leaves the instance unchanged.
    if (!number(value, &d)) return bad("expects a number");
    if (name == "x") inst.x = d;
    else if (name == "y") inst.y = d;
    else if (name == "image_xscale") inst.image_xscale = d;
    else if (name == "image_yscale") inst.image_yscale = d;
    else if (name == "image_angle") inst.image_angle = d;
    else if (name == "image_alpha") inst.image_alpha = d;
    else if (name == "image_index") inst.image_index = d;
    else if (name == "image_speed") inst.image_speed = d;
    else if (name == "depth") inst.depth = d;
    else inst.image_blend = static_cast<int>(d);
    return true;
  }
  if (name == "visible" || name == "persistent") {
    // number gives 1 or 0 for a boolean, so one threshold serves both forms: 0.5 is true, 0.49
    // false.
    if (!number(value, &d)) return bad("expects true or false");
    (name == "visible" ? inst.visible : inst.persistent) = d >= 0.5;
    return true;
  }
  if (name == "sprite_index" || name == "mask_index") {
    if (!sprite_value(value, &s)) return bad("expects a sprite name");
    (name == "sprite_index" ? inst.sprite_index : inst.mask_index) = s;
    return true;
  }
  const FieldDesc* f = KindRegistry::get().field(inst.kind(), name);
  if (!f) return bad("no such field");
  if (!f->set(inst, value)) return bad("value of the wrong type");
  return true;
}

nlohmann::json get_field(const Instance& inst, std::string_view name) {
  // Every built-in name starts with one of these letters: other names go straight to the kind.
  if (!name.empty() && std::string_view("xyidvpsm").find(name.front()) != std::string_view::npos) {
    // A built-in added to this list needs its first letter in the set above, or the lookup skips
    // past it to the kind.
    if (name == "x") return inst.x.get();
    if (name == "y") return inst.y.get();
    if (name == "image_xscale") return inst.image_xscale.get();
    if (name == "image_yscale") return inst.image_yscale.get();
    if (name == "image_angle") return inst.image_angle.get();
    if (name == "image_alpha") return inst.image_alpha;
    if (name == "image_index") return inst.image_index;
    if (name == "image_speed") return inst.image_speed;
    if (name == "image_blend") return inst.image_blend;
    if (name == "depth") return inst.depth;
    if (name == "visible") return inst.visible;
    if (name == "persistent") return inst.persistent;
    if (name == "sprite_index") return inst.sprite_index.get();
    if (name == "mask_index") return inst.mask_index.get();
  }
  const FieldDesc* f = KindRegistry::get().field(inst.kind(), name);
  return f ? f->get(inst) : nlohmann::json();
}

nlohmann::json exposed_fields(const Instance& inst) {
  nlohmann::json out = nlohmann::json::object();
  // all_fields lists the root ancestor's fields first, so when a child exposes a name its parent
  // also has, the child's value is written last and stays, matching what get_field finds.
  for (const FieldDesc* f : KindRegistry::get().all_fields(inst.kind())) out[f->name] = f->get(inst);
  return out;
}

}  // namespace eng
