#pragma once
// The mouse in GUI coordinates. The app tells us where the 1920x1080 GUI sits
// in the window (offset of its top-left corner and its scale in window pixels).
#include "engine/input/button_bank.h"

namespace eng {

enum class MouseButton { left = 1, middle = 2, right = 3, x1 = 4, x2 = 5 };

class Mouse {
 public:
  void set_gui_viewport(float offset_x, float offset_y, float scale);
  void motion_event(int window_x, int window_y);
  void button_event(MouseButton b, bool down);
  void wheel_event(int dy);  // positive: away from the user
  void begin_frame();

  float x() const { return (wx_ - ox_) / scale_; }
  float y() const { return (wy_ - oy_) / scale_; }
  bool held(MouseButton b) const { return buttons_.held(index(b)); }
  bool pressed(MouseButton b) const { return buttons_.pressed(index(b)); }
  bool released(MouseButton b) const { return buttons_.released(index(b)); }
  bool wheel_up() const { return wheel_ > 0; }
  bool wheel_down() const { return wheel_ < 0; }

 private:
  static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
  ButtonBank<6> buttons_;
  float wx_ = 0, wy_ = 0, ox_ = 0, oy_ = 0, scale_ = 1;
  int wheel_acc_ = 0, wheel_ = 0;
};

}  // namespace eng
