#pragma once
// Gamepad buttons, axes and families as the game sees them. Buttons are named by
// position (face1 is the bottom face button on every pad), with codes in one
// fixed range so that "any button" is a loop over pad_button_first..pad_button_end.
#include <string_view>

namespace eng {

enum PadButton : int {
  pad_face1 = 32769,  // bottom
  pad_face2,          // right
  pad_face3,          // left
  pad_face4,          // top
  pad_shoulder_l,
  pad_shoulder_r,
  pad_trigger_l,      // the analogue triggers, read as buttons past half travel
  pad_trigger_r,
  pad_select,
  pad_start,
  pad_stick_l,
  pad_stick_r,
  pad_dpad_up,
  pad_dpad_down,
  pad_dpad_left,
  pad_dpad_right,
  pad_guide,
  pad_misc,
  pad_paddle1,
  pad_paddle2,
  pad_paddle3,
  pad_paddle4,
  pad_touchpad,
};
constexpr int pad_button_first = pad_face1;
constexpr int pad_button_end = 32810;  // one past the last code a caller may ask about
constexpr int pad_button_count = pad_button_end - pad_button_first;

// Stick axes run -1..1 (y grows downward), triggers 0..1.
enum class PadAxis { left_x, left_y, right_x, right_y, trigger_l, trigger_r };
constexpr int pad_axis_count = 6;
constexpr bool is_stick(PadAxis a) { return a != PadAxis::trigger_l && a != PadAxis::trigger_r; }

// The family of a pad, for button pictures.
enum class PadType { xbox360, xbox_one, ps3, ps4, ps5, switch_pro, generic };
// "xbox 360", "xbox one", "ps3", "ps4", "ps5", "switch" or "generic".
std::string_view pad_type_name(PadType t);
// From an SDL_GameControllerType value.
PadType pad_type_from_sdl(int sdl_type);

}  // namespace eng
