/*
 * Decides which player slot each input device drives. In hotswap, update follows the device used
 * last and slot 0 takes them all. The assigning calls pass through go_fixed first, after which
 * assigned_ decides and update does nothing. last_ links the two modes: source reports it for slot
 * 0 in hotswap, and it becomes slot 0's assignment on going fixed.
 */
#include "engine/input/sources.h"

#include "engine/input/gamepads.h"
#include "engine/input/keyboard.h"

namespace eng {

void Sources::set_mode(SourceMode m) {
  if (m == mode_) return;
  if (m == SourceMode::fixed) {
    go_fixed();
    return;
  }
  // Slot 0's device carries over as last_, so source(0) still names a device; an empty slot 0
  // leaves the older last_ standing.
  if (assigned_[0].kind != Source::Kind::none) last_ = assigned_[0];
  mode_ = SourceMode::hotswap;
  assigned_[0] = assigned_[1] = Source{};
  shared_ = false;
}

void Sources::go_fixed() {
  // Already fixed must change nothing, or assigning slot 1 would wipe the choice just made for
  // slot 0.
  if (mode_ == SourceMode::fixed) return;
  mode_ = SourceMode::fixed;
  assigned_[0] = last_;
  assigned_[1] = Source{};
  shared_ = false;
}

void Sources::assign_keyboard(int slot) {
  if (!valid(slot)) return;
  go_fixed();
  Source& other = assigned_[1 - slot];
  // With shared_ set both slots keep the keyboard.
  if (!shared_ && other.kind == Source::Kind::keyboard) other = Source{};
  assigned_[slot] = Source::keyboard();
}

void Sources::assign_pad(int slot, int pad) {
  if (!valid(slot) || pad < 0) return;
  go_fixed();
  Source& other = assigned_[1 - slot];
  if (other == Source::gamepad(pad)) other = Source{};
  assigned_[slot] = Source::gamepad(pad);
  shared_ = false;
}

void Sources::share_keyboard() {
  go_fixed();
  shared_ = true;
  assigned_[0] = assigned_[1] = Source::keyboard();
}

void Sources::unassign(int slot) {
  if (!valid(slot)) return;
  go_fixed();
  assigned_[slot] = Source{};
  shared_ = false;
}

Source Sources::source(int slot) const {
  if (!valid(slot)) return {};
  if (mode_ == SourceMode::fixed) return assigned_[slot];
  return slot == 0 ? last_ : Source{};
}

bool Sources::drives_keyboard(int slot) const {
  if (!valid(slot)) return false;
  if (mode_ == SourceMode::hotswap) return slot == 0;
  return assigned_[slot].kind == Source::Kind::keyboard;
}

bool Sources::drives_pad(int slot, int pad) const {
  if (!valid(slot) || pad < 0) return false;
  // The pad number plays no part here, so in hotswap pad_slot gives 0 for every pad from 0 up.
  if (mode_ == SourceMode::hotswap) return slot == 0;
  return assigned_[slot] == Source::gamepad(pad);
}

int Sources::pad_slot(int pad) const {
  for (int s = 0; s < slot_count; ++s)
    if (drives_pad(s, pad)) return s;
  return -1;
}

bool Sources::keyboard_free() const { return !drives_keyboard(0) && !drives_keyboard(1); }

void Sources::update(const Keyboard& keyboard, const Gamepads& pads) {
  if (mode_ != SourceMode::hotswap) return;
  if (keyboard.any_pressed()) last_ = Source::keyboard();
  for (int i = 0; i < pads.count(); ++i)
    if (pads.connected(i) && pads.active(i)) {
      last_ = Source::gamepad(i);
      break;
    }
  // Checked last, since last_ may name a pad chosen in an earlier frame.
  if (last_.kind == Source::Kind::pad && !pads.connected(last_.pad)) last_ = Source::keyboard();
}

}  // namespace eng
