#pragma once
// The game's verbs with their default bindings, the names of keyboard keys, and the checks that
// read a verb for both player slots at once.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Verbs;
}

// Every verb, in the order the input library gets them.
const std::vector<std::string>& game_verbs();
// Defines each verb with its keyboard and gamepad defaults ("back" is a gamepad verb only).
void define_game_verbs(eng::Verbs& verbs);
// Key code -> the name menus and prompts show; 117 keys.
std::map<int, std::string> build_key_names();

bool input_check_all(std::string_view verb);
bool input_check_pressed_all(std::string_view verb);
// Jump, spin, dash, start or special pressed by either slot.
bool input_check_pressed_all_any();
// Consumes the verb for both slots; false, so callers can return it.
bool input_verb_consume_all(std::string_view verb);

// The menus' extra-action verb follows the first slot's device: dash/C on the keyboard,
// special/S on a gamepad.
void update_menu_special();
void set_menu_special(bool keyboard);
