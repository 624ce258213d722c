/*
 * Names the game's verbs, binds them to keys and pad controls, and answers queries that join input
 * indexes 0 and 1. Verbs are matched by their text, so a name must be spelled the same in the
 * list, in its definition and in each query. It also builds the table of key names, and keeps in
 * global the verb and glyph that menus use for their special action, which depend on whether index
 * 0 uses the keyboard.
 */
#include "shell/verbs.h"

#include "engine/input/input.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

using eng::Binding;
using eng::PadAxis;

// Holds the same eleven names that define_game_verbs binds; a verb added in one place belongs in
// the other too.
const std::vector<std::string>& game_verbs() {
  static const std::vector<std::string> v = {"up",   "down",    "left",   "right", "jump", "spin",
                                             "dash", "special", "crouch", "start", "back"};
  return v;
}

void define_game_verbs(eng::Verbs& verbs) {
  // Key numbers are the codes that build_key_names names, such as 38 for Arrow Up and 90 for Z.
  // The sign picks the half of the stick's axis: -1 is up here and 1 is down below.
  verbs.define("up", {Binding::key(38), Binding::axis(PadAxis::left_y, -1), Binding::button(eng::pad_dpad_up)});
  verbs.define("down", {Binding::key(40), Binding::axis(PadAxis::left_y, 1), Binding::button(eng::pad_dpad_down)});
  verbs.define("left", {Binding::key(37), Binding::axis(PadAxis::left_x, -1), Binding::button(eng::pad_dpad_left)});
  verbs.define("right", {Binding::key(39), Binding::axis(PadAxis::left_x, 1), Binding::button(eng::pad_dpad_right)});
  verbs.define("jump", {Binding::key(90), Binding::button(eng::pad_face1)});
  verbs.define("spin", {Binding::key(88), Binding::button(eng::pad_face3)});
  // pad_face2 is bound to "back" as well, so one press sets off both verbs and the caller must
  // choose by context.
  verbs.define("dash", {Binding::key(67), Binding::button(eng::pad_face2), Binding::button(eng::pad_shoulder_r),
                        Binding::button(eng::pad_trigger_r)});
  verbs.define("special", {Binding::key(32), Binding::button(eng::pad_face4)});
  verbs.define("crouch", {Binding::key(16), Binding::button(eng::pad_shoulder_l), Binding::button(eng::pad_trigger_l)});
  verbs.define("start", {Binding::key(27), Binding::button(eng::pad_start)});
  // Has no key of its own: Escape, 27, belongs to "start", so code that should let a keyboard user
  // leave must check that verb too.
  verbs.define("back", {Binding::button(eng::pad_face2)});
}

std::map<int, std::string> build_key_names() {
  std::map<int, std::string> k = {
      {27, "Escape"},      {32, "Space"},        {13, "Enter"},        {37, "Arrow Left"},   {39, "Arrow Right"},
      {38, "Arrow Up"},    {40, "Arrow Down"},   {8, "Backspace"},     {9, "Tab"},           {16, "Shift"},
      {17, "Control"},     {18, "Alt"},          {19, "Pause"},        {20, "Capslock"},     {160, "LeftShift"},
      {161, "RightShift"}, {162, "LeftControl"}, {163, "RightControl"}, {164, "LeftAlt"},   {165, "RightAlt"},
      {91, "Windows"},     {92, "RightWindows"}, {33, "PageUp"},       {34, "PageDown"},     {35, "End"},
      {36, "Home"},        {44, "PrintScreen"},  {45, "Insert"},       {46, "Delete"},       {145, "ScrollLock"},
      {186, "Semicolon"},  {187, "Equals"},      {188, "Comma"},       {189, "Underscore"},  {190, "Period"},
      {191, "Slash"},      {192, "Tilde"},       {219, "OpenBracket"}, {220, "BackSlash"},   {221, "CloseBracket"},
      {222, "Quote"},      {144, "Numlock"},     {111, "Divide"},      {106, "Multiply"},    {107, "Add"},
      {109, "Subtract"},   {110, "NumpadDelete"},
  };
  // Letter and digit keys have their character's own code, so 65 becomes "A" and 48 becomes "0".
  for (int c = 'A'; c <= 'Z'; ++c) k[c] = std::string(1, static_cast<char>(c));
  for (int c = '0'; c <= '9'; ++c) k[c] = std::string(1, static_cast<char>(c));
  // F1 is 112 and F24 is 135. Starting n at 1 leaves 111, "Divide", untouched.
  for (int n = 1; n <= 24; ++n) k[111 + n] = numbered("F", n);
  // Covers 96 to 105 and stops just short of 106, "Multiply".
  for (int n = 0; n <= 9; ++n) k[96 + n] = numbered("Numpad", n);
  return k;
}

// True when either index holds the verb, so it can't tell which one did.
bool input_check_all(std::string_view verb) {
  const eng::Verbs& v = eng::input().verbs();
  return v.held(verb, 0) || v.held(verb, 1);
}

bool input_check_pressed_all(std::string_view verb) {
  const eng::Verbs& v = eng::input().verbs();
  return v.pressed(verb, 0) || v.pressed(verb, 1);
}

// Directions, crouch and back are left out, so moving through a menu does not count as a press.
// The pad's face2 button still counts, through "dash".
bool input_check_pressed_all_any() {
  for (std::string_view verb : {"jump", "spin", "dash", "start", "special"})
    if (input_check_pressed_all(verb)) return true;
  return false;
}

// Consumes on both indexes because the checks above read both; clearing one would leave the
// other's press to be seen. The result is false in every case, which lets a caller reset its own
// flag with it.
bool input_verb_consume_all(std::string_view verb) {
  eng::Verbs& v = eng::input().verbs();
  v.consume(verb, 0);
  v.consume(verb, 1);
  return false;
}

// The verb and its glyph are written together so a prompt shows the button that works. On the
// keyboard that is "dash" with "C", matching key 67 in define_game_verbs; a change to that binding
// has to be repeated here.
void set_menu_special(bool keyboard) {
  // Copied from strings: GCC 12 misreads assigning the literals here at -O3.
  static const std::string dash = "dash", special = "special", c = "C", s = "S";
  global.input_menu_special = keyboard ? dash : special;
  global.input_menu_special_glyph = keyboard ? c : s;
}

// Looks at index 0 only and stores the answer, so it must run again whenever that index changes
// device.
void update_menu_special() { set_menu_special(eng::input().sources().uses_keyboard(0)); }
