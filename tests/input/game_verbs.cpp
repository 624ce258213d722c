/*
 * Builds the verb table the input tests run against and the SDL events that drive it. Define the
 * verbs before setting keys or reading a verb, because an undefined name is ignored. After that,
 * frame hands its events to Input in order and calls begin_frame once, so a press and a release in
 * one list fall in the same frame.
 */
#include "tests/input/game_verbs.h"

namespace input_test {

using eng::Binding;
using eng::PadAxis;

void define_game_verbs(eng::Verbs& v) {
  v.define("up", {Binding::key(38), Binding::axis(PadAxis::left_y, -1), Binding::button(eng::pad_dpad_up)});
  v.define("down", {Binding::key(40), Binding::axis(PadAxis::left_y, +1), Binding::button(eng::pad_dpad_down)});
  v.define("left", {Binding::key(37), Binding::axis(PadAxis::left_x, -1), Binding::button(eng::pad_dpad_left)});
  v.define("right", {Binding::key(39), Binding::axis(PadAxis::left_x, +1), Binding::button(eng::pad_dpad_right)});
  v.define("jump", {Binding::key(90), Binding::button(eng::pad_face1)});
  v.define("spin", {Binding::key(88), Binding::button(eng::pad_face3)});
  v.define("dash", {Binding::key(67), Binding::button(eng::pad_face2), Binding::button(eng::pad_shoulder_r),
                    Binding::button(eng::pad_trigger_r)});
  v.define("special", {Binding::key(32), Binding::button(eng::pad_face4)});
  v.define("crouch", {Binding::key(16), Binding::button(eng::pad_shoulder_l), Binding::button(eng::pad_trigger_l)});
  v.define("start", {Binding::key(27), Binding::button(eng::pad_start)});
  v.define("back", {Binding::button(eng::pad_face2)});

  // No entry for back, which has no key to replace. Down and crouch share 101, so that one key
  // holds both verbs.
  const struct { const char* verb; int key; } slot1[] = {
      {"up", 104}, {"down", 101}, {"left", 100}, {"right", 102}, {"jump", 74},
      {"spin", 75}, {"dash", 76}, {"special", 8}, {"start", 27}, {"crouch", 101},
  };
  // define gives both slots the same bindings. This replaces only slot 1's keys and leaves its pad
  // buttons bound.
  for (const auto& k : slot1) v.set_key(k.verb, 1, k.key);
  // Moves slot 0's crouch from its default 16 to the key that down uses. restore_defaults would
  // bring 16 back.
  v.set_key("crouch", 0, 40);
}

SDL_Event key_event(SDL_Scancode sc, bool down, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  return e;
}

SDL_Event focus_lost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

void frame(eng::Input& in, std::initializer_list<SDL_Event> events) {
  for (const SDL_Event& e : events) in.handle_event(e);
  in.begin_frame();
}

}  // namespace input_test
