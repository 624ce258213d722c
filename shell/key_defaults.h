#pragma once
// The keyboard verbs each player slot can remap, and the layout a slot starts with (also what
// the options screen's reset brings back).
#include <array>
#include <string_view>

inline constexpr int keyboard_verb_count = 10;
inline constexpr int player_slot_count = 2;

// In the order the bindings are applied and the options file lists them.
inline constexpr std::array<std::string_view, keyboard_verb_count> keyboard_verbs = {
    "up", "down", "left", "right", "jump", "spin", "dash", "special", "crouch", "start"};

// One key code (Windows virtual-key numbers) per keyboard verb, in the order above.
using key_layout = std::array<int, keyboard_verb_count>;

// Slot 0 on the arrows and Z X C, slot 1 on the numpad and J K L; crouch sits on the slot's down key.
inline constexpr std::array<key_layout, player_slot_count> key_defaults = {{
    {38, 40, 37, 39, 90, 88, 67, 32, 40, 27},
    {104, 101, 100, 102, 74, 75, 76, 8, 101, 27},
}};

// The position of a keyboard verb in keyboard_verbs, or -1.
int keyboard_verb_index(std::string_view verb);
