/*
 * Gathers mouse events in window pixels; begin_frame latches buttons and wheel, while x() and y()
 * convert the newest position through the viewport whenever they are read.
 */
#include "engine/input/mouse.h"

namespace eng {

void Mouse::set_gui_viewport(float offset_x, float offset_y, float scale) {
  ox_ = offset_x;
  oy_ = offset_y;
  scale_ = scale > 0 ? scale : 1;  // a collapsed window would otherwise divide by zero
}

void Mouse::motion_event(int window_x, int window_y) {
  wx_ = static_cast<float>(window_x);
  wy_ = static_cast<float>(window_y);
}

void Mouse::button_event(MouseButton b, bool down) {
  if (down) buttons_.down(index(b));
  else buttons_.up(index(b));
}

// Steps add up until begin_frame, so +1 and -1 within one frame cancel out.
void Mouse::wheel_event(int dy) { wheel_acc_ += dy; }

void Mouse::begin_frame() {
  buttons_.begin_frame();
  wheel_ = wheel_acc_;
  wheel_acc_ = 0;
}

}  // namespace eng
