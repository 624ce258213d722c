#pragma once
// The keyboard by virtual-key code: held, pressed and released this frame.
// Shift, Control and Alt (16, 17, 18) read either side; the sided codes
// (160..165) read one side.
#include "engine/input/button_bank.h"
#include "engine/input/keycodes.h"

namespace eng {

class Keyboard {
 public:
  // A physical key went down or up (an SDL_Scancode value); repeats are the caller's to drop.
  void key_event(int scancode, bool down);
  // The same by key code, for tests and tools that think in codes.
  void code_event(int vk, bool down);
  // Focus lost: every key counts as let go.
  void release_all();
  void begin_frame();

  bool held(int vk) const { return valid(vk) && bank_.held(static_cast<std::size_t>(vk)); }
  bool pressed(int vk) const { return valid(vk) && bank_.pressed(static_cast<std::size_t>(vk)); }
  bool released(int vk) const { return valid(vk) && bank_.released(static_cast<std::size_t>(vk)); }
  bool any_pressed() const { return bank_.any_pressed(); }
  // The code of the last key that went down (0 before any), e.g. for capturing a new binding.
  int last_key() const { return last_key_; }

 private:
  static bool valid(int vk) { return vk > 0 && vk < key_code_count; }
  void update_either_side(int generic, int left, int right);

  ButtonBank<key_code_count> bank_;
  int last_key_ = 0;
};

}  // namespace eng
