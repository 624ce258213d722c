/*
 * Turns names into kind ids, sprites, sounds and field values, with a quiet answer when the name
 * is unknown: false, null, one frame, no sound or the caller's fallback. The string and NamedKind
 * overloads share the same helpers, so they differ in how the id is found and not in the answer.
 */
#include "objects/by_name.h"

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "shell/mixer.h"

eng::KindId kind_named(std::string_view name) { return eng::KindRegistry::get().find(name); }

namespace {
// kNoKind is caught in these three helpers before the runtime or the collision code is asked, so
// callers may pass a lookup result straight on.
bool exists_of(eng::KindId k) { return k != eng::kNoKind && eng::rt().exists(k); }
eng::Instance* first_of_kind(eng::KindId k) { return k == eng::kNoKind ? nullptr : eng::rt().first(k); }
bool meets_kind(const eng::Instance& self, double x, double y, eng::KindId k) {
  return k != eng::kNoKind && eng::place_meeting(self, x, y, k);
}
}  // namespace

bool kind_exists(std::string_view name) { return exists_of(kind_named(name)); }
bool kind_exists(const NamedKind& kind) { return exists_of(kind.id()); }

eng::Instance* first_of(std::string_view name) { return first_of_kind(kind_named(name)); }
eng::Instance* first_of(const NamedKind& kind) { return first_of_kind(kind.id()); }

bool is_kind(const eng::Instance& inst, std::string_view name) {
  const eng::KindId k = kind_named(name);
  return k != eng::kNoKind && inst.is(k);
}

bool meets_named(const eng::Instance& self, double x, double y, std::string_view kind) {
  return meets_kind(self, x, y, kind_named(kind));
}
bool meets_named(const eng::Instance& self, double x, double y, const NamedKind& kind) {
  return meets_kind(self, x, y, kind.id());
}

int sprite_named(std::string_view name) { return eng::AssetDB::get().sprite_find(name); }

int sound_named(std::string_view name) { return eng::audio().find_sound(name); }

int sprite_frames(int sprite) {
  const eng::AssetDB& db = eng::AssetDB::get();
  // The 1 lets callers compare a frame index without a missing sprite giving a count of zero.
  return db.sprite_exists(sprite) ? db.sprite(sprite).frame_count() : 1;
}

void play_named(std::string_view name, double gain, double pitch) {
  if (const int s = sound_named(name); s != eng::kNone)
    eng::audio().play(s, 0, false, static_cast<float>(gain), 0.0, static_cast<float>(pitch));
}

void restart_named(std::string_view name) {
  if (const int s = sound_named(name); s != eng::kNone) audio_stop_play(s, 0, false);
}

bool flag_field(const eng::Instance& inst, const char* name) {
  const nlohmann::json v = eng::get_field(inst, name);
  return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() >= 0.5);
}

double number_field(const eng::Instance& inst, const char* name, double fallback) {
  const nlohmann::json v = eng::get_field(inst, name);
  // A boolean is not a number in this JSON type, so a field holding true gives the fallback here,
  // while flag_field reads it as true.
  return v.is_number() ? v.get<double>() : fallback;
}
