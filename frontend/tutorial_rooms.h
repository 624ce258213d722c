#pragma once
// What the tutorial rooms' floor triggers do. A placed `trigger` names its wiring as its instance
// code ("code" in the room file); the room-settings table gives the values (sign groups, prompt
// indices, trigger types).
//
//   tutorial_1_trigger_1  group 0 fades out, group 1 fades in
//   tutorial_1_trigger_2  group 2 fades in, every other sign fades out
//   tutorial_3_trigger_1  group 0 fades out, group 1 fades in, and the demonstrator fades away
//   tutorial_4_trigger_1  group 0 fades in
#include <string_view>

// Registers the tutorial's kinds and the triggers' instance codes.
void register_tutorial_kinds();

// Runs a wiring by its code name as its trigger would; false for a name that is not one.
bool run_tutorial_wiring(std::string_view code);
