/*
 * Routes each SDL event to the keyboard, mouse or pads as it arrives, then begin_frame turns the
 * gathered events into one frame's state. Slot queries look up the slot's source first and ask the
 * pads second.
 */
#include "engine/input/input.h"

#include <SDL.h>

namespace eng {

void Input::handle_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // A repeat would overwrite last_key and could revive a key that focus loss had released.
      if (!e.key.repeat) keyboard_.key_event(e.key.keysym.scancode, true);
      break;
    case SDL_KEYUP: keyboard_.key_event(e.key.keysym.scancode, false); break;
    case SDL_WINDOWEVENT:
      // Keys let go while another window has focus never report their release.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_.release_all();
      break;
    case SDL_MOUSEMOTION: mouse_.motion_event(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A click carries its own position, so the pointer is right even without a preceding motion
      // event.
      mouse_.motion_event(e.button.x, e.button.y);
      mouse_.button_event(static_cast<MouseButton>(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      mouse_.wheel_event(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    default: pads_.handle_event(e); break;
  }
}

void Input::begin_frame() {
  keyboard_.begin_frame();
  pads_.begin_frame();
  mouse_.begin_frame();
  // Order matters: sources read the devices just latched, and verbs read both.
  sources_.update(keyboard_, pads_);
  verbs_.update(keyboard_, pads_, sources_);
}

int Input::slot_pad(int slot) const {
  const Source s = sources_.source(slot);
  return s.kind == Source::Kind::pad ? s.pad : -1;
}

std::string_view Input::slot_pad_type(int slot) const {
  const int pad = slot_pad(slot);
  return pad < 0 ? std::string_view() : pad_type_name(pads_.type(pad));
}

// Built on first use and destroyed at program exit, possibly after SDL has quit.
Input& input() {
  static Input instance;
  return instance;
}

}  // namespace eng
