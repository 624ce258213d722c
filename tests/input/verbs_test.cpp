// The verb library driven by synthetic key events and by scripts.
#include "tests/input/game_verbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using input_test::frame;
using input_test::key_event;

class VerbsTest : public ::testing::Test {
 protected:
  VerbsTest() { input_test::define_game_verbs(in.verbs()); }

  // Both players on one keyboard, each with their own keys.
  void two_players_on_the_keyboard() {
    in.sources().share_keyboard();
    in.verbs().set_players(2);
  }
  void down(SDL_Scancode sc) { frame(in, {key_event(sc, true)}); }
  void up(SDL_Scancode sc) { frame(in, {key_event(sc, false)}); }

  eng::Input in;
  eng::Verbs& verbs = in.verbs();
};

TEST_F(VerbsTest, EachSlotReadsItsOwnKeysOnASharedKeyboard) {
  two_players_on_the_keyboard();
  struct Case {
    SDL_Scancode key;
    const char* verb;
    bool slot0, slot1;
  } cases[] = {
      {SDL_SCANCODE_Z, "jump", true, false},        {SDL_SCANCODE_J, "jump", false, true},
      {SDL_SCANCODE_X, "spin", true, false},        {SDL_SCANCODE_K, "spin", false, true},
      {SDL_SCANCODE_C, "dash", true, false},        {SDL_SCANCODE_L, "dash", false, true},
      {SDL_SCANCODE_SPACE, "special", true, false}, {SDL_SCANCODE_BACKSPACE, "special", false, true},
      {SDL_SCANCODE_DOWN, "down", true, false},     {SDL_SCANCODE_KP_5, "down", false, true},
      {SDL_SCANCODE_DOWN, "crouch", true, false},   {SDL_SCANCODE_KP_5, "crouch", false, true},
      {SDL_SCANCODE_KP_8, "up", false, true},       {SDL_SCANCODE_KP_4, "left", false, true},
      {SDL_SCANCODE_ESCAPE, "start", true, true},   {SDL_SCANCODE_LSHIFT, "crouch", false, false},
  };
  for (const Case& c : cases) {
    down(c.key);
    EXPECT_EQ(verbs.pressed(c.verb, 0), c.slot0) << SDL_GetScancodeName(c.key) << " " << c.verb;
    EXPECT_EQ(verbs.pressed(c.verb, 1), c.slot1) << SDL_GetScancodeName(c.key) << " " << c.verb;
    up(c.key);
  }
}

TEST_F(VerbsTest, ByDefaultTheKeyboardDrivesOnlyTheFirstSlot) {
  verbs.set_players(2);
  down(SDL_SCANCODE_Z);
  EXPECT_TRUE(verbs.pressed("jump", 0));
  EXPECT_FALSE(verbs.held("jump", 1));
  down(SDL_SCANCODE_J);  // the second slot's key means nothing until it has a source
  EXPECT_FALSE(verbs.held("jump", 1));
  EXPECT_TRUE(verbs.held("jump"));  // a check without a slot asks the first
}

TEST_F(VerbsTest, OnePlayerIsMovedByEitherSlot) {
  in.sources().share_keyboard();
  down(SDL_SCANCODE_J);
  EXPECT_TRUE(verbs.pressed("jump", 0));
  EXPECT_TRUE(verbs.held("jump", 0));
  EXPECT_TRUE(verbs.pressed("jump", 1));
  up(SDL_SCANCODE_J);
  EXPECT_TRUE(verbs.released("jump", 0));

  // Holding in one slot while the other presses is still a press for the one player.
  down(SDL_SCANCODE_Z);
  down(SDL_SCANCODE_J);
  EXPECT_TRUE(verbs.pressed("jump", 0));
  up(SDL_SCANCODE_Z);
  EXPECT_FALSE(verbs.released("jump", 0)) << "the other slot still holds it";
  up(SDL_SCANCODE_J);
  EXPECT_TRUE(verbs.released("jump", 0));

  verbs.set_players(2);
  down(SDL_SCANCODE_J);
  EXPECT_FALSE(verbs.held("jump", 0));
  EXPECT_TRUE(verbs.pressed("jump", 1));
}

TEST_F(VerbsTest, AConsumedVerbIsDeadUntilReleasedAndPressedAgain) {
  struct Step {
    int key;  // +1 press Z, -1 release Z, 0 nothing
    bool consume;
    bool held, pressed, released;  // read after the consume
  } steps[] = {
      {+1, false, true, true, false},    //
      {0, true, false, false, false},    // eaten in its second frame
      {0, false, false, false, false},   // still held: still dead
      {-1, false, false, false, false},  // letting go of an eaten press is no release
      {0, false, false, false, false},   //
      {+1, true, false, false, false},   // eaten in the frame it was pressed
      {-1, false, false, false, false},  //
      {+1, false, true, true, false},    // a new press counts
      {-1, false, false, false, true},   //
      {0, true, false, false, false},    // eating a verb nobody holds...
      {+1, false, true, true, false},    // ...does not eat the next press
  };
  int i = 0;
  for (const Step& s : steps) {
    if (s.key > 0) down(SDL_SCANCODE_Z);
    else if (s.key < 0) up(SDL_SCANCODE_Z);
    else frame(in);
    if (s.consume) verbs.consume("jump");
    EXPECT_EQ(verbs.held("jump"), s.held) << "step " << i;
    EXPECT_EQ(verbs.pressed("jump"), s.pressed) << "step " << i;
    EXPECT_EQ(verbs.released("jump"), s.released) << "step " << i;
    ++i;
  }
}

TEST_F(VerbsTest, ConsumingEatsOnlyTheSlotsItIsMeantTo) {
  two_players_on_the_keyboard();
  down(SDL_SCANCODE_ESCAPE);  // start in both slots
  verbs.consume("start", 0);
  EXPECT_FALSE(verbs.held("start", 0));
  EXPECT_TRUE(verbs.pressed("start", 1));

  verbs.set_players(1);  // one player: eating the first slot eats the second's too
  up(SDL_SCANCODE_ESCAPE);
  down(SDL_SCANCODE_ESCAPE);
  verbs.consume("start", 0);
  EXPECT_FALSE(verbs.held("start", 0));
  EXPECT_FALSE(verbs.held("start", 1));
}

TEST_F(VerbsTest, RebindingOneVerbOfOneSlotLeavesTheRestAlone) {
  two_players_on_the_keyboard();
  verbs.set_key("jump", 1, 83);  // S
  EXPECT_EQ(verbs.key("jump", 1), 83);
  EXPECT_EQ(verbs.key("jump", 0), 90);

  down(SDL_SCANCODE_S);
  EXPECT_TRUE(verbs.pressed("jump", 1));
  EXPECT_FALSE(verbs.held("jump", 0));
  up(SDL_SCANCODE_S);
  down(SDL_SCANCODE_J);
  EXPECT_FALSE(verbs.held("jump", 1)) << "the old key no longer jumps";
  up(SDL_SCANCODE_J);
  down(SDL_SCANCODE_Z);
  EXPECT_TRUE(verbs.pressed("jump", 0));
  up(SDL_SCANCODE_Z);

  // The slot's pad binding for the verb survives a keyboard rebind.
  const auto jump1 = verbs.bindings("jump", 1);
  EXPECT_NE(std::find(jump1.begin(), jump1.end(), eng::Binding::button(eng::pad_face1)), jump1.end());

  // One key may serve two verbs: down and crouch on S.
  verbs.set_key("down", 1, 83);
  verbs.set_key("crouch", 1, 83);
  down(SDL_SCANCODE_S);
  EXPECT_TRUE(verbs.pressed("down", 1));
  EXPECT_TRUE(verbs.pressed("crouch", 1));
  EXPECT_TRUE(verbs.pressed("jump", 1));

  verbs.restore_defaults(1);
  EXPECT_EQ(verbs.key("jump", 1), 90);
  EXPECT_EQ(verbs.key("back", 1), -1) << "back has no key";
}

TEST_F(VerbsTest, SourcesAssignTheKeyboardToSlots) {
  eng::Sources& src = in.sources();
  EXPECT_TRUE(src.uses_keyboard(0));
  EXPECT_FALSE(src.uses_keyboard(1));
  EXPECT_FALSE(src.keyboard_free());

  src.set_mode(eng::SourceMode::fixed);  // the first slot keeps the device it was using
  EXPECT_TRUE(src.uses_keyboard(0));
  EXPECT_EQ(src.source(1), eng::Source{});

  src.assign_keyboard(1);  // not shared: the keyboard moves
  EXPECT_FALSE(src.uses_keyboard(0));
  EXPECT_TRUE(src.uses_keyboard(1));
  verbs.set_players(2);
  down(SDL_SCANCODE_Z);
  EXPECT_FALSE(verbs.held("jump", 0));
  EXPECT_FALSE(verbs.held("jump", 1)) << "slot 1 reads its own keys, not slot 0's";
  down(SDL_SCANCODE_J);
  EXPECT_TRUE(verbs.held("jump", 1));
  frame(in, {key_event(SDL_SCANCODE_Z, false), key_event(SDL_SCANCODE_J, false)});

  src.share_keyboard();
  EXPECT_TRUE(src.uses_keyboard(0));
  EXPECT_TRUE(src.uses_keyboard(1));
  EXPECT_TRUE(src.keyboard_shared());

  src.unassign(1);
  EXPECT_FALSE(src.keyboard_shared());
  EXPECT_TRUE(src.uses_keyboard(0));
  EXPECT_FALSE(src.uses_keyboard(1));

  src.assign_pad(0, 0);  // a pad that is not plugged in yet
  EXPECT_FALSE(src.uses_keyboard(0));
  EXPECT_TRUE(src.keyboard_free());
  EXPECT_EQ(src.pad_slot(0), 0);
  EXPECT_EQ(in.slot_pad(0), 0);

  src.set_mode(eng::SourceMode::hotswap);
  EXPECT_TRUE(src.drives_keyboard(0));
  EXPECT_FALSE(src.drives_keyboard(1));
}

// The same held pattern, once through the keyboard and once through a script:
// the game must not be able to tell them apart.
TEST_F(VerbsTest, AScriptAndTheKeyboardAreIndistinguishable) {
  struct Frame {
    std::vector<std::string> held;
    bool consume_jump;
  };
  const std::vector<Frame> frames = {
      {{"right"}, false},         {{"right"}, false},         {{"right", "jump"}, false},
      {{"right", "jump"}, true},  {{"right", "jump"}, false}, {{"right"}, false},
      {{}, false},                {{"jump"}, false},          {{"jump", "left"}, false},
      {{"left"}, false},          {{"left", "jump"}, true},   {{"jump"}, false},
      {{}, false},                {{"jump"}, false},
  };
  const struct { const char* verb; SDL_Scancode key; } keys[] = {
      {"right", SDL_SCANCODE_RIGHT}, {"left", SDL_SCANCODE_LEFT}, {"jump", SDL_SCANCODE_Z}};

  eng::Input scripted;
  input_test::define_game_verbs(scripted.verbs());
  std::vector<std::string> was;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    scripted.verbs().hold_scripted(0, frames[f].held);
    scripted.begin_frame();
    for (const auto& k : keys) {
      const bool now = std::find(frames[f].held.begin(), frames[f].held.end(), k.verb) != frames[f].held.end();
      const bool before = std::find(was.begin(), was.end(), k.verb) != was.end();
      if (now != before) in.handle_event(key_event(k.key, now));
    }
    in.begin_frame();
    was = frames[f].held;
    if (frames[f].consume_jump) {
      in.verbs().consume("jump");
      scripted.verbs().consume("jump");
    }
    for (const auto& k : keys) {
      EXPECT_EQ(in.verbs().held(k.verb), scripted.verbs().held(k.verb)) << "frame " << f << " " << k.verb;
      EXPECT_EQ(in.verbs().pressed(k.verb), scripted.verbs().pressed(k.verb)) << "frame " << f << " " << k.verb;
      EXPECT_EQ(in.verbs().released(k.verb), scripted.verbs().released(k.verb)) << "frame " << f << " " << k.verb;
    }
  }
}

TEST_F(VerbsTest, ScriptLinesHoldFromTheirFrameOnAndPressesAreTheEdges) {
  // "0 0 right", "30 0 right jump", "31 0 right"
  auto script = [](int f) -> std::vector<std::string> {
    if (f == 30) return {"right", "jump"};
    return {"right"};
  };
  for (int f = 0; f < 33; ++f) {
    verbs.hold_scripted(0, script(f));
    frame(in);
    EXPECT_TRUE(verbs.held("right")) << f;
    EXPECT_EQ(verbs.pressed("right"), f == 0) << f;
    EXPECT_EQ(verbs.pressed("jump"), f == 30) << f;
    EXPECT_EQ(verbs.held("jump"), f == 30) << f;
    EXPECT_EQ(verbs.released("jump"), f == 31) << f;
  }
  verbs.clear_scripted();
  frame(in);
  EXPECT_TRUE(verbs.released("right"));
}

TEST_F(VerbsTest, AScriptForTheSecondSlotFollowsThePlayerCount) {
  verbs.hold_scripted(1, {"jump", "fly"});  // an unknown word is dropped, the rest holds
  frame(in);
  EXPECT_TRUE(verbs.pressed("jump", 1));
  EXPECT_TRUE(verbs.pressed("jump", 0)) << "one player reads either slot";
  verbs.set_players(2);
  EXPECT_FALSE(verbs.held("jump", 0));
}

TEST_F(VerbsTest, UnknownVerbsAndSlotsReadAsNeverHeld) {
  frame(in, {key_event(SDL_SCANCODE_Z, true)});
  EXPECT_FALSE(verbs.held("fly"));
  EXPECT_FALSE(verbs.pressed("fly", 1));
  EXPECT_FALSE(verbs.held("jump", 2));
  EXPECT_FALSE(verbs.held("jump", -1));
  verbs.consume("fly");
  verbs.set_key("fly", 0, 70);
  verbs.set_key("jump", 7, 70);
  EXPECT_EQ(verbs.key("fly", 0), -1);
  EXPECT_TRUE(verbs.held("jump"));
}

}  // namespace
