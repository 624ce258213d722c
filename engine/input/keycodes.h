#pragma once
// Keys are named by Windows virtual-key codes everywhere in the game (the options
// file stores them), so the numbers are the same on every platform and layout.

namespace eng {

constexpr int key_code_count = 256;

namespace vk {
constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18;
constexpr int escape = 27, space = 32, left = 37, up = 38, right = 39, down = 40;
constexpr int f1 = 112, f12 = 123;
constexpr int lshift = 160, rshift = 161, lcontrol = 162, rcontrol = 163, lalt = 164, ralt = 165;
}  // namespace vk

// Virtual-key code of a physical key (an SDL_Scancode value), or 0 for keys we do not map.
int vk_from_scancode(int scancode);

// Whether some physical key gives this code (a stored binding that no key gives can never be pressed).
bool vk_has_key(int vk);

}  // namespace eng
