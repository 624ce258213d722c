// The remap page's capture: the press that starts it is not taken, the window's F keys are
// never taken, a refusal shows its message for a while, and a capture with no key runs out.
#include "frontend/options_remap.h"

#include <gtest/gtest.h>

#include "frontend/options_model.h"

namespace {

class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = options_services_in_use();
    options_services_in_use() = options_services{};
  }
  void TearDown() override { options_services_in_use() = saved_; }

  // Steps with no key until the capture would take one.
  void past_the_confirming_press() {
    for (int i = 0; i < 5; ++i) ASSERT_EQ(c_.step(o_, jump_, 0, false, 0), remap_capture::outcome::waiting);
  }

  options_services saved_;
  game_options o_;
  remap_capture c_;
  const int jump_ = keyboard_verb_index("jump");
};

TEST_F(Capture, TheFirstStepsAndTheFunctionKeysTakeNothing) {
  c_.start();
  // The confirming key is still reported in the first steps.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c_.step(o_, jump_, 0, false, 83), remap_capture::outcome::waiting) << i;
  EXPECT_EQ(o_.key(jump_, 0), 90);
  EXPECT_EQ(c_.step(o_, jump_, 0, true, 83), remap_capture::outcome::waiting);  // F-key held
  EXPECT_TRUE(c_.capturing());
  EXPECT_EQ(c_.step(o_, jump_, 0, false, 83), remap_capture::outcome::taken);
  EXPECT_EQ(o_.key(jump_, 0), 83);
  EXPECT_FALSE(c_.capturing());
}

TEST_F(Capture, NoKeyForFiveSecondsKeepsTheOldKey) {
  c_.start();
  int steps = 0;
  while (c_.capturing() && steps < 1000) {
    c_.step(o_, jump_, 0, false, 0);
    ++steps;
  }
  EXPECT_EQ(steps, 300);
  EXPECT_EQ(c_.button_time, -1);
  EXPECT_EQ(o_.key(jump_, 0), 90);
  // A key after the end is no capture.
  EXPECT_EQ(c_.step(o_, jump_, 0, false, 83), remap_capture::outcome::waiting);
  EXPECT_EQ(o_.key(jump_, 0), 90);
}

TEST_F(Capture, ARefusalShowsWholeForEightyStepsThenFadesOverForty) {
  c_.start();
  past_the_confirming_press();
  EXPECT_EQ(c_.step(o_, jump_, 0, false, 88), remap_capture::outcome::refused);
  EXPECT_EQ(c_.invalid_str, "KEY ALREADY USED BY PLAYER 1!");
  EXPECT_FALSE(c_.capturing());
  int whole = 1, fading = 0;  // the refusal's own step is drawn whole
  double last = 1;
  while (c_.invalid_time != -1 && whole + fading < 1000) {
    c_.step(o_, jump_, 0, false, 0);
    const double a = c_.message_alpha();
    if (c_.invalid_time == -1) break;
    if (a == 1) {
      ++whole;
    } else {
      EXPECT_LT(a, last);
      ++fading;
    }
    last = a;
  }
  EXPECT_EQ(whole, 80);
  EXPECT_EQ(fading, 40);
  EXPECT_EQ(c_.message_alpha(), 0);
}

}  // namespace
