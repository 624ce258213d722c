#pragma once
// Named verbs ("jump", "left", ...) read per player slot, whatever drives the
// slot: its devices through their bindings, or a script. Pressed and released
// are the edges of what the slot holds from one frame to the next.
//
// With one player, the first slot reads both slots, so either slot's devices
// (or script) move the one player. With two, each slot reads only its own.
#include "engine/input/binding.h"
#include "engine/input/sources.h"

#include <bitset>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Keyboard;
class Gamepads;

class Verbs {
 public:
  static constexpr int max_verbs = 64;

  // Adds a verb with its default bindings (keyboard and gamepad in one list) for
  // every slot; defining it again replaces its defaults and its bindings.
  void define(std::string_view name, std::vector<Binding> defaults);
  bool has(std::string_view name) const { return find(name) >= 0; }
  // Every verb, in the order defined (e.g. the words an input script may use).
  const std::vector<std::string>& names() const { return names_; }

  // Replaces the verb's bindings of one device class for one slot.
  void set_bindings(std::string_view verb, int slot, DeviceClass device, const std::vector<Binding>& bindings);
  // The verb's one keyboard key for the slot.
  void set_key(std::string_view verb, int slot, int vk);
  // The verb's first keyboard key for the slot, -1 when it has none.
  int key(std::string_view verb, int slot) const;
  std::vector<Binding> bindings(std::string_view verb, int slot) const;
  void restore_defaults(int slot);

  void set_players(int players) { players_ = players >= 2 ? 2 : 1; }
  int players() const { return players_; }

  // From the next frame on the slot also holds exactly these verbs (scripted input).
  void hold_scripted(int slot, const std::vector<std::string>& verbs);
  void clear_scripted();

  bool held(std::string_view verb, int slot = 0) const;
  bool pressed(std::string_view verb, int slot = 0) const;
  bool released(std::string_view verb, int slot = 0) const;
  // The verb reads as neither held nor pressed until it is let go and pressed again.
  void consume(std::string_view verb, int slot = 0);

  // Once per frame, after the devices and the sources.
  void update(const Keyboard& keyboard, const Gamepads& pads, const Sources& sources);

 private:
  struct Slot {
    std::vector<std::vector<Binding>> bindings;  // per verb
    std::bitset<max_verbs> scripted, now, prev, consumed;
  };
  int find(std::string_view name) const;
  int lookup(std::string_view name) const;  // find, with a message the first time a name is unknown
  bool own_held(int slot, int v) const;
  bool own_pressed(int slot, int v) const;
  bool own_released(int slot, int v) const;
  bool merged(int slot) const { return slot == 0 && players_ == 1; }
  bool device_holds(const std::vector<Binding>& bs, int slot, const Keyboard& kb, const Gamepads& pads,
                    const Sources& sources) const;

  std::vector<std::string> names_;
  std::vector<std::vector<Binding>> defaults_;
  Slot slots_[slot_count];
  int players_ = 1;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
