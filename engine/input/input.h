#pragma once
// All of input behind one object: the devices, who drives which player slot,
// and the verbs. The app feeds it SDL events and calls begin_frame() once per
// frame before the game's step; everything read afterwards is that frame's.
#include "engine/input/gamepads.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/sources.h"
#include "engine/input/verbs.h"

#include <string_view>

union SDL_Event;

namespace eng {

class Input {
 public:
  void handle_event(const SDL_Event& e);
  void begin_frame();

  Keyboard& keyboard() { return keyboard_; }
  Gamepads& pads() { return pads_; }
  Mouse& mouse() { return mouse_; }
  Sources& sources() { return sources_; }
  Verbs& verbs() { return verbs_; }
  const Keyboard& keyboard() const { return keyboard_; }
  const Gamepads& pads() const { return pads_; }
  const Mouse& mouse() const { return mouse_; }
  const Sources& sources() const { return sources_; }
  const Verbs& verbs() const { return verbs_; }

  // The pad driving a slot, -1 while it is on the keyboard or has no source.
  int slot_pad(int slot) const;
  // The family of that pad ("xbox one", "switch", ...), "" off a pad.
  std::string_view slot_pad_type(int slot) const;

 private:
  Keyboard keyboard_;
  Gamepads pads_;
  Mouse mouse_;
  Sources sources_;
  Verbs verbs_;
};

// The game's one input.
Input& input();

}  // namespace eng
