/*
 * Translates SDL scancodes to virtual-key codes through a table filled once at startup, and
 * derives from it the set of codes that some key can produce. Both lookups are then plain array
 * reads with range checks. The tables are filled during static initialisation, so do not call the
 * lookups from another file's static initialisers.
 */
#include "engine/input/keycodes.h"

#include <SDL_scancode.h>

#include <array>

namespace eng {
namespace {

// One scancode and its code. Several scancodes may share a code, as Return and keypad Enter both
// give 13, so the table cannot be inverted to a single key.
struct Pair {
  SDL_Scancode sc;
  int vk;
};

// Keys outside the letter, digit and function-key runs.
constexpr Pair named_keys[] = {
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_SPACE, 32},       {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_NONUSHASH, 220},  {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},      {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},      {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_HOME, 36},        {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_KP_0, 96},        {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_COMMA, 110},    {SDL_SCANCODE_KP_EQUALS, 187},  {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_APPLICATION, 93},  {SDL_SCANCODE_MENU, 93},        {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_LSHIFT, 160},      {SDL_SCANCODE_LALT, 164},       {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RCTRL, 163},       {SDL_SCANCODE_RSHIFT, 161},     {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_RGUI, 92},         {SDL_SCANCODE_SLEEP, 95},       {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_SELECT, 41},       {SDL_SCANCODE_EXECUTE, 43},     {SDL_SCANCODE_CLEAR, 12},
    {SDL_SCANCODE_MUTE, 173},        {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIONEXT, 176},   {SDL_SCANCODE_AUDIOPREV, 177},  {SDL_SCANCODE_AUDIOSTOP, 178},
    {SDL_SCANCODE_AUDIOPLAY, 179},
};

// Starts all zero, and what no step fills stays 0, meaning unmapped. Codes must fit in an unsigned
// char. Loops cover runs that are consecutive on both sides: A + 2 is C and gives 67.
std::array<unsigned char, SDL_NUM_SCANCODES> build_table() {
  std::array<unsigned char, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<unsigned char>(65 + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(49 + i);
  // SDL places 0 after 9, while the codes place it before 1, so it cannot join the loop above.
  // Keypad 0 is in named_keys for the same reason.
  t[SDL_SCANCODE_0] = 48;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(112 + i);
  // F13 to F24 need their own loop because SDL's scancodes do not continue directly from F12,
  // though the codes do (123, then 124).
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(124 + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(97 + i);
  for (const Pair& p : named_keys) t[p.sc] = static_cast<unsigned char>(p.vk);
  return t;
}

// Must stay above known: within a file these are initialised in order of declaration, and
// build_known reads this table.
const std::array<unsigned char, SDL_NUM_SCANCODES> table = build_table();

std::array<bool, key_code_count> build_known() {
  std::array<bool, key_code_count> k{};
  for (unsigned char vk : table) k[vk] = true;
  // Either side's Shift, Control or Alt holds these (see Keyboard).
  k[vk::shift] = k[vk::control] = k[vk::alt] = true;
  // The unmapped entries in table have just marked 0 as known.
  k[0] = false;  // the "unmapped" marker, not a key
  return k;
}

const std::array<bool, key_code_count> known = build_known();

}  // namespace

// 16 is true through the either-side rule, 7 is false because no entry gives it, and 300 fails the
// range check before the array is read.
bool vk_has_key(int vk) { return vk > 0 && vk < key_code_count && known[static_cast<std::size_t>(vk)]; }

int vk_from_scancode(int scancode) {
  // Out-of-range scancodes give the same 0 as unmapped keys, so callers need only one test.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[static_cast<std::size_t>(scancode)];
}

}  // namespace eng
