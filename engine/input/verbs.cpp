/*
 * Turns keys, pads and scripts into named verbs for each player slot. A verb's index in names_ is
 * also its index in defaults_, in each slot's bindings and in the slot's bitsets, so define grows
 * the lists together and verbs are never removed. update computes now from the bindings and the
 * scripted set; held, pressed and released then only compare now, prev and consumed, so they give
 * the same answer all frame unless consume is called in between.
 */
#include "engine/input/verbs.h"

#include "engine/input/gamepads.h"
#include "engine/input/keyboard.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < slot_count; }

bool key_holds(const Binding& b, const Keyboard& kb) { return b.kind == Binding::Kind::key && kb.held(b.code); }

bool pad_holds(const Binding& b, const Gamepads& pads, int pad) {
  if (b.kind == Binding::Kind::button) return pads.held(pad, b.code);
  if (b.kind == Binding::Kind::axis)
    return pads.axis(pad, static_cast<PadAxis>(b.code)) * static_cast<float>(b.dir) > b.threshold;
  return false;
}

}  // namespace

int Verbs::find(std::string_view name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

// warned_ remembers the names already reported, so a query made each frame prints once. key,
// bindings and has use find instead and stay silent.
int Verbs::lookup(std::string_view name) const {
  const int v = find(name);
  if (v < 0 && warned_.insert(std::string(name)).second)
    std::fprintf(stderr, "input: unknown verb \"%.*s\" reads as never held\n", static_cast<int>(name.size()),
                 name.data());
  return v;
}

void Verbs::define(std::string_view name, std::vector<Binding> defaults) {
  int v = find(name);
  if (v < 0) {
    // The slot bitsets have max_verbs bits, so a verb with index 64 would fall outside them. A
    // known verb can still be redefined at the limit.
    if (static_cast<int>(names_.size()) >= max_verbs) {
      std::fprintf(stderr, "input: too many verbs, \"%.*s\" not added\n", static_cast<int>(name.size()), name.data());
      return;
    }
    v = static_cast<int>(names_.size());
    names_.emplace_back(name);
    defaults_.emplace_back();
    for (Slot& s : slots_) s.bindings.emplace_back();
  }
  const auto i = static_cast<std::size_t>(v);
  defaults_[i] = std::move(defaults);
  for (Slot& s : slots_) s.bindings[i] = defaults_[i];
}

// Clears the slot's bindings of this device class, then appends the given ones of the same class;
// others in the list are ignored. An empty list therefore unbinds the verb on that device and
// leaves the other device's bindings alone.
void Verbs::set_bindings(std::string_view verb, int slot, DeviceClass device, const std::vector<Binding>& bindings) {
  const int v = lookup(verb);
  if (v < 0 || !valid_slot(slot)) return;
  auto& list = slots_[slot].bindings[static_cast<std::size_t>(v)];
  std::erase_if(list, [device](const Binding& b) { return b.device() == device; });
  for (const Binding& b : bindings)
    if (b.device() == device) list.push_back(b);
}

void Verbs::set_key(std::string_view verb, int slot, int vk) {
  set_bindings(verb, slot, DeviceClass::keyboard, {Binding::key(vk)});
}

int Verbs::key(std::string_view verb, int slot) const {
  const int v = find(verb);
  if (v < 0 || !valid_slot(slot)) return -1;
  for (const Binding& b : slots_[slot].bindings[static_cast<std::size_t>(v)])
    if (b.kind == Binding::Kind::key) return b.code;
  return -1;
}

std::vector<Binding> Verbs::bindings(std::string_view verb, int slot) const {
  const int v = find(verb);
  if (v < 0 || !valid_slot(slot)) return {};
  return slots_[slot].bindings[static_cast<std::size_t>(v)];
}

void Verbs::restore_defaults(int slot) {
  if (valid_slot(slot)) slots_[slot].bindings = defaults_;
}

// Replaces the slot's whole scripted set, which then stays until the next call or clear_scripted.
// The queries see it only after the next update.
void Verbs::hold_scripted(int slot, const std::vector<std::string>& verbs) {
  if (!valid_slot(slot)) return;
  auto& held = slots_[slot].scripted;
  held.reset();
  for (const std::string& name : verbs) {
    const int v = lookup(name);
    if (v >= 0) held.set(static_cast<std::size_t>(v));
  }
}

void Verbs::clear_scripted() {
  for (Slot& s : slots_) s.scripted.reset();
}

// Any one binding on any one device is enough. In hotswap every connected pad is asked for slot 0,
// not just the one used last.
bool Verbs::device_holds(const std::vector<Binding>& bs, int slot, const Keyboard& kb, const Gamepads& pads,
                         const Sources& sources) const {
  if (sources.drives_keyboard(slot))
    for (const Binding& b : bs)
      if (key_holds(b, kb)) return true;
  for (int pad = 0; pad < pads.count(); ++pad) {
    if (!pads.connected(pad) || !sources.drives_pad(slot, pad)) continue;
    for (const Binding& b : bs)
      if (pad_holds(b, pads, pad)) return true;
  }
  return false;
}

// The order of steps matters: prev is taken before now is overwritten, and consumed is trimmed
// after. Say a verb is held and consumed in frame 1. Still held in frame 2, it has prev 0, now 1,
// consumed 1 and reads as not held. Let go in frame 3, now and prev are both 0, so no release
// shows, and consumed clears. Held again in frame 4, it counts as pressed.
void Verbs::update(const Keyboard& keyboard, const Gamepads& pads, const Sources& sources) {
  for (int s = 0; s < slot_count; ++s) {
    Slot& slot = slots_[s];
    // What the game last read as held, so a verb consumed while held never shows a release.
    slot.prev = slot.now & ~slot.consumed;
    for (std::size_t v = 0; v < names_.size(); ++v)
      slot.now[v] = slot.scripted[v] || device_holds(slot.bindings[v], s, keyboard, pads, sources);
    slot.consumed &= slot.now;  // let go: the next press counts again
  }
}

bool Verbs::own_held(int s, int v) const {
  const Slot& slot = slots_[s];
  const auto i = static_cast<std::size_t>(v);
  return slot.now[i] && !slot.consumed[i];
}

bool Verbs::own_pressed(int s, int v) const { return own_held(s, v) && !slots_[s].prev[static_cast<std::size_t>(v)]; }

// A real let-go of something the game saw held; eating a held verb is no release.
bool Verbs::own_released(int s, int v) const {
  const auto i = static_cast<std::size_t>(v);
  return !slots_[s].now[i] && slots_[s].prev[i];
}

bool Verbs::held(std::string_view verb, int slot) const {
  const int v = lookup(verb);
  if (v < 0 || !valid_slot(slot)) return false;
  return own_held(slot, v) || (merged(slot) && own_held(1, v));
}

bool Verbs::pressed(std::string_view verb, int slot) const {
  const int v = lookup(verb);
  if (v < 0 || !valid_slot(slot)) return false;
  return own_pressed(slot, v) || (merged(slot) && own_pressed(1, v));
}

bool Verbs::released(std::string_view verb, int slot) const {
  const int v = lookup(verb);
  if (v < 0 || !valid_slot(slot)) return false;
  if (!merged(slot)) return own_released(slot, v);
  // The two slots act as one button here: if slot 0 lets go while slot 1 still reads as held, the
  // release waits until slot 1 lets go too.
  return (own_released(0, v) || own_released(1, v)) && !own_held(0, v) && !own_held(1, v);
}

void Verbs::consume(std::string_view verb, int slot) {
  const int v = lookup(verb);
  if (v < 0 || !valid_slot(slot)) return;
  // Only a held verb has a press to eat; one not held stays free for its next press.
  const auto i = static_cast<std::size_t>(v);
  // With one player both slots are eaten, or slot 1's press would still show through slot 0.
  for (int s = 0; s < slot_count; ++s)
    if ((s == slot || merged(slot)) && slots_[s].now[i]) slots_[s].consumed.set(i);
}

}  // namespace eng
