#pragma once
// Which devices drive which player slot.
//
// hotswap (the default): the first slot is driven by the keyboard and every
// gamepad, and its source is whichever of them was used last; the second slot
// has no device. fixed: the game gives each slot one source (the join screen),
// the keyboard optionally shared by both slots.
namespace eng {

class Keyboard;
class Gamepads;

constexpr int slot_count = 2;

enum class SourceMode { hotswap, fixed };

struct Source {
  enum class Kind { none, keyboard, pad };
  Kind kind = Kind::none;
  int pad = -1;

  static Source keyboard() { return {Kind::keyboard, -1}; }
  static Source gamepad(int pad) { return {Kind::pad, pad}; }
  bool operator==(const Source&) const = default;
};

class Sources {
 public:
  // Going fixed keeps the first slot on the device it was last using and leaves
  // the second without one; going back to hotswap drops every assignment.
  void set_mode(SourceMode m);
  SourceMode mode() const { return mode_; }

  // Assigning a source switches to fixed mode. A pad or the (unshared) keyboard
  // given to one slot is taken from the other.
  void assign_keyboard(int slot);
  void assign_pad(int slot, int pad);
  // Both slots on the keyboard, each with its own keys.
  void share_keyboard();
  void unassign(int slot);
  bool keyboard_shared() const { return shared_; }

  // The slot's source: its assignment, or in hotswap its last used device.
  Source source(int slot) const;
  bool uses_keyboard(int slot) const { return source(slot).kind == Source::Kind::keyboard; }
  bool drives_keyboard(int slot) const;
  bool drives_pad(int slot, int pad) const;
  // The slot a pad drives, -1 when it is free.
  int pad_slot(int pad) const;
  bool keyboard_free() const;

  // Once per frame after the devices: in hotswap, follow the device used last
  // (a pad wins over the keyboard in the same frame; a pulled pad falls back to the keyboard).
  void update(const Keyboard& keyboard, const Gamepads& pads);

 private:
  static bool valid(int slot) { return slot >= 0 && slot < slot_count; }
  void go_fixed();

  SourceMode mode_ = SourceMode::hotswap;
  Source last_ = Source::keyboard();
  Source assigned_[slot_count];
  bool shared_ = false;
};

}  // namespace eng
