#pragma once
// Kinds, sprites, sounds and fields found by name. Several kinds belong to other folders and may
// not be registered in every build or test: a missing kind is never found, so the rule that needs
// it simply does not fire. A missing sprite or sound is eng::kNone (-4).
#include <cstdint>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/core/kind.h"

// A kind named in code that runs every frame for every object: looked up once, and again only
// after the registered kinds change. Keep one as a function's static:
//   static const NamedKind paused{"paused"};
class NamedKind {
 public:
  constexpr explicit NamedKind(std::string_view name) : name_(name) {}
  eng::KindId id() const {
    const eng::KindRegistry& reg = eng::KindRegistry::get();
    if (const uint64_t n = reg.numbering(); n != numbering_) {
      id_ = reg.find(name_);
      numbering_ = n;
    }
    return id_;
  }

 private:
  std::string_view name_;
  mutable eng::KindId id_ = eng::kNoKind;
  mutable uint64_t numbering_ = 0;  // the registry's numbering starts at 1
};

eng::KindId kind_named(std::string_view name);  // kNoKind when not registered
bool kind_exists(std::string_view name);         // an instance of it is in the room
eng::Instance* first_of(std::string_view name);
// inst is of the kind or one of its children.
bool is_kind(const eng::Instance& inst, std::string_view name);
// self placed at (x, y) overlaps an instance of the kind.
bool meets_named(const eng::Instance& self, double x, double y, std::string_view kind);
// The same for kinds looked up once.
bool kind_exists(const NamedKind& kind);
eng::Instance* first_of(const NamedKind& kind);
bool meets_named(const eng::Instance& self, double x, double y, const NamedKind& kind);

int sprite_named(std::string_view name);
int sound_named(std::string_view name);
int sprite_frames(int sprite);  // 1 for a sprite the art does not have
// Plays the sound once; nothing when the sound is missing.
void play_named(std::string_view name, double gain = 1, double pitch = 1);
// Stops the sound wherever it plays and starts it again.
void restart_named(std::string_view name);

// A numeric exposed field of another folder's instance, or fallback.
double number_field(const eng::Instance& inst, const char* name, double fallback);
// A field read as a flag: true, or a number of at least 0.5; false when missing.
bool flag_field(const eng::Instance& inst, const char* name);
