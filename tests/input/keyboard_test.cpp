// Raw key checks, as the debug and function keys use them.
#include "tests/input/game_verbs.h"

#include <gtest/gtest.h>

namespace {

using input_test::frame;
using input_test::key_event;

// One key's three answers, read together from the same frame.
struct KeyReading {
  bool held, pressed, released;
};

KeyReading read(const eng::Input& in, int vk) {
  return {in.keyboard().held(vk), in.keyboard().pressed(vk), in.keyboard().released(vk)};
}

// A macro, so that a failure points at the line of the check. The do-while makes it one statement,
// usable as a loop body without braces. vk is evaluated several times, so pass nothing with side
// effects.
#define EXPECT_KEY(in, vk, h, p, r)                          \
  do {                                                       \
    const KeyReading k_ = read(in, vk);                      \
    EXPECT_EQ(k_.held, h) << "held " << vk;                  \
    EXPECT_EQ(k_.pressed, p) << "pressed " << vk;            \
    EXPECT_EQ(k_.released, r) << "released " << vk;          \
  } while (0)

// pressed and released each last one frame, while held spans the frames between them.
TEST(Keyboard, HoldingAKeyGivesOnePressAndOneRelease) {
  eng::Input in;
  frame(in, {key_event(SDL_SCANCODE_F4, true)});
  EXPECT_KEY(in, 115, true, true, false);
  frame(in, {key_event(SDL_SCANCODE_F4, true, /*repeat=*/true)});  // auto-repeat is not a new press
  EXPECT_KEY(in, 115, true, false, false);
  frame(in);
  EXPECT_KEY(in, 115, true, false, false);
  frame(in, {key_event(SDL_SCANCODE_F4, false)});
  EXPECT_KEY(in, 115, false, false, true);
  frame(in);
  EXPECT_KEY(in, 115, false, false, false);
}

// The release is put off to the next frame, so code that reads once per frame still sees the key
// held.
TEST(Keyboard, ATapInsideOneFrameIsNotLost) {
  eng::Input in;
  frame(in, {key_event(SDL_SCANCODE_Z, true), key_event(SDL_SCANCODE_Z, false)});
  EXPECT_KEY(in, 90, true, true, false);
  frame(in);
  EXPECT_KEY(in, 90, false, false, true);
}

TEST(Keyboard, ShiftControlAndAltReadEitherSide) {
  eng::Input in;
  frame(in, {key_event(SDL_SCANCODE_LSHIFT, true)});
  EXPECT_KEY(in, 16, true, true, false);
  EXPECT_KEY(in, 160, true, true, false);
  EXPECT_KEY(in, 161, false, false, false);
  // Rolling from one shift to the other keeps Shift held without a second press.
  frame(in, {key_event(SDL_SCANCODE_RSHIFT, true), key_event(SDL_SCANCODE_LSHIFT, false)});
  EXPECT_KEY(in, 16, true, false, false);
  EXPECT_KEY(in, 160, false, false, true);
  frame(in, {key_event(SDL_SCANCODE_RSHIFT, false)});
  EXPECT_KEY(in, 16, false, false, true);

  frame(in, {key_event(SDL_SCANCODE_RCTRL, true), key_event(SDL_SCANCODE_LALT, true)});
  EXPECT_KEY(in, 17, true, true, false);
  EXPECT_KEY(in, 18, true, true, false);
}

// SDL may send no key-up to a window without focus, so the loss itself has to count as a release.
TEST(Keyboard, LosingFocusLetsEveryKeyGo) {
  eng::Input in;
  frame(in, {key_event(SDL_SCANCODE_RIGHT, true), key_event(SDL_SCANCODE_LSHIFT, true)});
  frame(in, {input_test::focus_lost()});
  EXPECT_KEY(in, 39, false, false, true);
  EXPECT_KEY(in, 16, false, false, true);
}

// Of two presses in one frame the later one wins, here S with 83. A release does not clear it, and
// 0 means no key has gone down yet.
TEST(Keyboard, RemembersTheLastKeyThatWentDown) {
  eng::Input in;
  EXPECT_EQ(in.keyboard().last_key(), 0);
  frame(in, {key_event(SDL_SCANCODE_KP_8, true), key_event(SDL_SCANCODE_S, true)});
  EXPECT_EQ(in.keyboard().last_key(), 83);
  EXPECT_TRUE(in.keyboard().any_pressed());
  frame(in, {key_event(SDL_SCANCODE_S, false)});
  EXPECT_EQ(in.keyboard().last_key(), 83);
  EXPECT_FALSE(in.keyboard().any_pressed());
}

TEST(Keyboard, UnmappedKeysAndBadCodesAreIgnored) {
  eng::Input in;
  frame(in, {key_event(SDL_SCANCODE_UNKNOWN, true), key_event(static_cast<SDL_Scancode>(1000), true)});
  EXPECT_FALSE(in.keyboard().any_pressed());
  // 0 is the code unmapped scancodes get, so it must never read as a key. Codes outside the table
  // read as up.
  for (int vk : {-1, 0, 256, 1 << 20}) EXPECT_KEY(in, vk, false, false, false);
}

}  // namespace
