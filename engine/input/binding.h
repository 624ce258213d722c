#pragma once
// One way to hold a verb: a keyboard key, a gamepad button, or a gamepad axis
// pushed past a threshold in one direction (past the deadzone when it is 0).
#include "engine/input/pad_codes.h"

namespace eng {

enum class DeviceClass { keyboard, gamepad };

struct Binding {
  enum class Kind : unsigned char { key, button, axis };
  Kind kind = Kind::key;
  int code = 0;  // key code, PadButton, or PadAxis
  int dir = 0;   // axis only: +1 or -1
  float threshold = 0;

  static constexpr Binding key(int vk) { return {Kind::key, vk, 0, 0}; }
  static constexpr Binding button(int pad_button) { return {Kind::button, pad_button, 0, 0}; }
  static constexpr Binding axis(PadAxis a, int dir, float threshold = 0) {
    return {Kind::axis, static_cast<int>(a), dir < 0 ? -1 : 1, threshold};
  }
  constexpr DeviceClass device() const { return kind == Kind::key ? DeviceClass::keyboard : DeviceClass::gamepad; }
  bool operator==(const Binding&) const = default;
};

}  // namespace eng
