/*
 * Feeds key changes into a ButtonBank indexed by virtual-key code, and derives the either-side
 * Shift, Control and Alt codes from their sided keys after each event. Scancodes with no mapping
 * become 0, which code_event drops as invalid.
 */
#include "engine/input/keyboard.h"

namespace eng {

void Keyboard::key_event(int scancode, bool down) { code_event(vk_from_scancode(scancode), down); }

namespace {
// A bare Shift/Control/Alt code stands for its left key, so the either-side code stays derived.
int sided(int vk) {
  if (vk == vk::shift) return vk::lshift;
  if (vk == vk::control) return vk::lcontrol;
  if (vk == vk::alt) return vk::lalt;
  return vk;
}
}  // namespace

void Keyboard::code_event(int vk, bool down) {
  if (!valid(vk)) return;
  vk = sided(vk);
  const auto i = static_cast<std::size_t>(vk);
  if (down) {
    bank_.down(i);
    // Stored after sided, so a bare Shift (16) is remembered as 160.
    last_key_ = vk;
  } else {
    bank_.up(i);
  }
  update_either_side(vk::shift, vk::lshift, vk::rshift);
  update_either_side(vk::control, vk::lcontrol, vk::rcontrol);
  update_either_side(vk::alt, vk::lalt, vk::ralt);
}

void Keyboard::update_either_side(int generic, int left, int right) {
  const bool either = bank_.live(static_cast<std::size_t>(left)) || bank_.live(static_cast<std::size_t>(right));
  const auto g = static_cast<std::size_t>(generic);
  // Calling down again while already live would mark the code as seen, and a release later in that
  // frame would then show one frame late.
  if (either && !bank_.live(g)) bank_.down(g);
  if (!either) bank_.up(g);
}

void Keyboard::release_all() { bank_.release_all(); }

void Keyboard::begin_frame() { bank_.begin_frame(); }

}  // namespace eng
