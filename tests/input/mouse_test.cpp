#include "engine/input/mouse.h"

#include <gtest/gtest.h>

namespace {

TEST(Mouse, WindowPositionsMapIntoTheGui) {
  struct Case {
    float ox, oy, scale;
    int wx, wy;
    float gx, gy;
  } cases[] = {
      {0, 0, 1, 960, 540, 960, 540},        // window the size of the GUI
      {0, 60, 0.5f, 960, 330, 1920, 540},   // half-size window, letterboxed 60 px from the top
      {320, 0, 2, 320, 0, 0, 0},            // pillarboxed at double size: the GUI's top-left corner
      {320, 0, 2, 4160, 2160, 1920, 1080},  // and its bottom-right corner
      {0, 0, 0, 100, 100, 100, 100},        // a collapsed window's scale of 0 is taken as 1
  };
  for (const Case& c : cases) {
    eng::Mouse m;
    m.set_gui_viewport(c.ox, c.oy, c.scale);
    m.motion_event(c.wx, c.wy);
    EXPECT_FLOAT_EQ(m.x(), c.gx) << c.wx << "," << c.wy << " at scale " << c.scale;
    EXPECT_FLOAT_EQ(m.y(), c.gy) << c.wx << "," << c.wy << " at scale " << c.scale;
  }
}

TEST(Mouse, ButtonsAndWheelReadPerFrame) {
  eng::Mouse m;
  m.button_event(eng::MouseButton::left, true);
  m.wheel_event(1);
  m.wheel_event(1);
  m.begin_frame();
  EXPECT_TRUE(m.pressed(eng::MouseButton::left));
  EXPECT_FALSE(m.held(eng::MouseButton::right));
  EXPECT_TRUE(m.wheel_up());
  m.button_event(eng::MouseButton::left, false);
  m.begin_frame();
  EXPECT_TRUE(m.released(eng::MouseButton::left));
  EXPECT_FALSE(m.wheel_up());  // the wheel counts only the frame it turned in
  m.wheel_event(-1);
  m.begin_frame();
  EXPECT_TRUE(m.wheel_down());
}

}  // namespace
