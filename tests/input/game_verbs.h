#pragma once
// A verb table shaped like the game's (same names, a key and pad layout like its
// defaults) plus helpers that feed synthetic SDL events, for the input tests.
#include "engine/input/input.h"

#include <SDL.h>

#include <initializer_list>

namespace input_test {

// Slot 0 on the arrows and Z X C, slot 1 on the numpad and J K L.
void define_game_verbs(eng::Verbs& verbs);

SDL_Event key_event(SDL_Scancode sc, bool down, bool repeat = false);
SDL_Event focus_lost();

// Feeds the events, then starts the frame.
void frame(eng::Input& in, std::initializer_list<SDL_Event> events = {});

}  // namespace input_test
