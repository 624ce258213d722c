/*
 * Pins down the table that turns SDL scancodes into the key codes used by bindings and saved
 * options. One test compares known pairs, one checks that scancodes without a code give 0, and one
 * checks that letters and digits do not collide. The numbers are spelled out here and not taken
 * from the engine, so a changed entry there shows up as a failure.
 */
#include "engine/input/keycodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// A scancode and the code it must give. Two scancodes may share a code, as Return and keypad Enter
// share 13, so the mapping cannot be reversed.
struct Case {
  SDL_Scancode sc;
  int vk;
};

// The codes the options file stores; a wrong entry silently breaks someone's saved layout.
constexpr Case cases[] = {
    {SDL_SCANCODE_A, 65},          {SDL_SCANCODE_J, 74},           {SDL_SCANCODE_Z, 90},
    {SDL_SCANCODE_0, 48},          {SDL_SCANCODE_1, 49},           {SDL_SCANCODE_9, 57},
    {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F4, 115},         {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_F13, 124},       {SDL_SCANCODE_F24, 135},        {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_4, 100},      {SDL_SCANCODE_KP_5, 101},       {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_8, 104},      {SDL_SCANCODE_KP_9, 105},       {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},   {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111}, {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_RETURN, 13},     {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},   {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},    {SDL_SCANCODE_LCTRL, 162},      {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},      {SDL_SCANCODE_RALT, 165},       {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_CAPSLOCK, 20},   {SDL_SCANCODE_PAUSE, 19},       {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},   {SDL_SCANCODE_END, 35},         {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_PRINTSCREEN, 44}, {SDL_SCANCODE_INSERT, 45},     {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},    {SDL_SCANCODE_COMMA, 188},      {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},    {SDL_SCANCODE_SLASH, 191},      {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

TEST(KeyCodes, PhysicalKeysMapToVirtualKeyCodes) {
  for (const Case& c : cases)
    EXPECT_EQ(eng::vk_from_scancode(c.sc), c.vk) << SDL_GetScancodeName(c.sc);
}

TEST(KeyCodes, UnknownAndOutOfRangeScancodesHaveNoCode) {
  // SDL_NUM_SCANCODES is one past the last valid index, so it tests the upper bound exactly, as -1
  // does the lower.
  for (int sc : {int{SDL_SCANCODE_UNKNOWN}, -1, int{SDL_NUM_SCANCODES}, 100000})
    EXPECT_EQ(eng::vk_from_scancode(sc), 0) << sc;
}

TEST(KeyCodes, NoTwoLettersOrDigitsShareACode) {
  bool seen[eng::key_code_count] = {};
  // SDL numbers A to Z, 1 to 9 and then 0 without gaps, so this range is exactly the 36 letters
  // and digits.
  for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc) {
    const int vk = eng::vk_from_scancode(sc);
    // Fatal, because vk is used as an index right below and 0 would mean the key has no code.
    ASSERT_GT(vk, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    EXPECT_FALSE(seen[vk]) << vk;
    seen[vk] = true;
  }
}

}  // namespace
