// Gamepads and the verbs they drive, with SDL's virtual pads standing in for real ones.
#include "tests/input/game_verbs.h"
#include "tests/input/virtual_pad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using input_test::key_event;
using input_test::VirtualPad;

// USB vendor ids. The product id is needed as well to tell apart pads of one vendor.
constexpr Uint16 microsoft = 0x045e, sony = 0x054c, nintendo = 0x057e;
constexpr Uint16 xbox_one = 0x02ea;

// Each test gets a fresh Input with its pads open and the game's verbs defined. Pad changes reach
// it only through step, so a test must step between changing a pad and reading the result.
class PadTest : public ::testing::Test {
 protected:
  // The fatal assertion needs a function returning void, so this is SetUp and not a constructor.
  // The last step drains events that were already queued before the test body starts.
  void SetUp() override {
    ASSERT_TRUE(in.pads().open());
    input_test::define_game_verbs(in.verbs());
    step();
  }
  // Delivers the given events and what SDL gathered, then starts the frame, as the app's pump does.
  void step(std::initializer_list<SDL_Event> keys = {}) {
    // Key events skip SDL's queue and are handled ahead of whatever the pads have queued.
    for (const SDL_Event& k : keys) in.handle_event(k);
    SDL_Event e;
    while (SDL_PollEvent(&e)) in.handle_event(e);
    in.begin_frame();
  }
  // Leaves the button down, so pressed can be read right after. A test that needs the button up
  // again must release it and step.
  void tap(VirtualPad& pad, int button) {
    pad.button(button, true);
    step();
  }

  eng::Input in;
  // Must stay below in, since members are initialised in declaration order and this one calls into
  // it.
  eng::Verbs& verbs = in.verbs();
};

TEST_F(PadTest, APadReportsItsFamilyAndDescription) {
  const struct {
    Uint16 vendor, product;
    const char* type;
  } cases[] = {
      {microsoft, 0x028e, "xbox 360"}, {microsoft, xbox_one, "xbox one"}, {sony, 0x0268, "ps3"},
      {sony, 0x09cc, "ps4"},           {sony, 0x0ce6, "ps5"},             {nintendo, 0x2009, "switch"},
      {0x1234, 0x5678, "generic"},
  };
  for (const auto& c : cases) {
    {
      // Lives only to the end of the inner block, so the step after it sees the pad gone and index
      // 0 is free for the next case.
      VirtualPad pad(c.vendor, c.product, "Test Pad");
      step();
      ASSERT_TRUE(in.pads().connected(0)) << c.type;
      EXPECT_EQ(eng::pad_type_name(in.pads().type(0)), c.type);
      EXPECT_FALSE(in.pads().name(0).empty());
      // Plugging in is not enough to make a pad the slot's device. It has to be used first.
      tap(pad, SDL_CONTROLLER_BUTTON_A);
      EXPECT_EQ(in.slot_pad_type(0), c.type) << "the pad just used";
    }
    step();
    EXPECT_FALSE(in.pads().connected(0));
    EXPECT_EQ(in.slot_pad_type(0), "") << "back on the keyboard";
  }
}

// Sources start out following activity: the last device used drives slot 0, whether it is the
// keyboard or either pad.
TEST_F(PadTest, PadsPluggedInMidGameDriveTheOnePlayer) {
  step({key_event(SDL_SCANCODE_Z, true)});
  EXPECT_TRUE(verbs.pressed("jump"));
  step({key_event(SDL_SCANCODE_Z, false)});

  VirtualPad first(microsoft, xbox_one, "First");
  step();
  tap(first, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(verbs.pressed("jump"));
  EXPECT_FALSE(in.sources().uses_keyboard(0));
  EXPECT_EQ(in.slot_pad(0), 0);
  // Queued here and delivered by the next step. If the first pad still held jump, the second pad's
  // press would not be a clean test.
  first.button(SDL_CONTROLLER_BUTTON_A, false);

  VirtualPad second(sony, 0x09cc, "Second");
  step();
  EXPECT_EQ(in.pads().count(), 2);
  tap(second, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(verbs.pressed("jump")) << "a second pad works too";
  EXPECT_EQ(in.slot_pad_type(0), "ps4");

  // Pulled out while held: the verb lets go instead of sticking.
  second.unplug();
  step();
  EXPECT_TRUE(verbs.released("jump"));
  EXPECT_FALSE(verbs.held("jump"));
  // The slot falls back to the keyboard and not to the first pad, although that one is still
  // plugged in.
  EXPECT_TRUE(in.sources().uses_keyboard(0));

  // One button is bound to both dash and back, so a single press must fire the two verbs.
  tap(first, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(verbs.pressed("dash"));
  EXPECT_TRUE(verbs.pressed("back"));
  EXPECT_EQ(in.slot_pad(0), 0);

  step({key_event(SDL_SCANCODE_X, true)});  // touching the keyboard makes it the source again
  EXPECT_TRUE(in.sources().uses_keyboard(0));
}

TEST_F(PadTest, SticksAndTriggersCountPastTheirThresholds) {
  VirtualPad pad(microsoft, xbox_one, "Pad");
  step();
  const struct {
    float deadzone;
    int axis;
    float value;
    const char* verb;
    bool held;
  } cases[] = {
      {0.6f, SDL_CONTROLLER_AXIS_LEFTY, -0.5f, "up", false},
      {0.6f, SDL_CONTROLLER_AXIS_LEFTY, -0.7f, "up", true},
      {0.6f, SDL_CONTROLLER_AXIS_LEFTY, -0.7f, "down", false},
      {0.4f, SDL_CONTROLLER_AXIS_LEFTY, -0.5f, "up", true},
      {0.85f, SDL_CONTROLLER_AXIS_LEFTX, 0.8f, "right", false},
      {0.85f, SDL_CONTROLLER_AXIS_LEFTX, 0.9f, "right", true},
      {0.6f, SDL_CONTROLLER_AXIS_LEFTX, -0.9f, "left", true},
      {0.6f, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, "right", false},  // only the left stick walks
      {0.6f, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f, "dash", true},
      {0.6f, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.3f, "dash", false},
      {0.95f, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.6f, "crouch", true},  // no deadzone on triggers
  };
  for (const auto& c : cases) {
    in.pads().set_deadzone(0, c.deadzone);
    pad.axis(c.axis, c.value);
    step();
    EXPECT_EQ(verbs.held(c.verb), c.held) << c.verb << " at " << c.value << " with deadzone " << c.deadzone;
    // Back to rest before the next row, or a stick still pushed could hold that row's verb.
    pad.axis(c.axis, 0);
    step();
    EXPECT_FALSE(verbs.held(c.verb)) << "back to rest: " << c.verb;
  }
  // What is left beyond the deadzone is stretched to the full range: (0.75 - 0.5) / (1 - 0.5) =
  // 0.5. The tolerance absorbs the rounding of SDL's integer axis values.
  in.pads().set_deadzone(0, 0.5f);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.75f);
  step();
  EXPECT_NEAR(in.pads().axis(0, eng::PadAxis::left_x), 0.5f, 0.01f) << "rescaled past the deadzone";
}

// With fixed sources a device drives a slot only by assignment. Pad a goes from free to slot 1 and
// then to slot 0, while pad b stays free throughout.
TEST_F(PadTest, TheJoinScreenGivesEachSlotItsOwnDevice) {
  VirtualPad a(microsoft, xbox_one, "Pad A");
  VirtualPad b(nintendo, 0x2009, "Pad B");
  step();
  eng::Sources& src = in.sources();
  src.set_mode(eng::SourceMode::fixed);  // player 1 keeps the keyboard he was using
  verbs.set_players(2);
  EXPECT_TRUE(src.uses_keyboard(0));
  // pad_slot takes a pad index and gives its slot, or -1 for a free pad. slot_pad goes the other
  // way, from slot to pad index.
  EXPECT_EQ(src.pad_slot(0), -1);
  EXPECT_EQ(src.pad_slot(1), -1);

  // Any button of a free pad, through the raw codes the join screen loops over.
  tap(a, SDL_CONTROLLER_BUTTON_Y);
  int presses = 0;
  // Counting over the whole range shows that one button sets exactly one code. The end code is
  // exclusive.
  for (int code = eng::pad_button_first; code < eng::pad_button_end; ++code) presses += in.pads().pressed(0, code);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(in.pads().pressed(0, eng::pad_face4));
  EXPECT_FALSE(verbs.held("special", 0)) << "a free pad drives nobody";
  EXPECT_FALSE(verbs.held("special", 1));
  a.button(SDL_CONTROLLER_BUTTON_Y, false);

  // The slot comes first, then the pad index.
  src.assign_pad(1, 0);
  EXPECT_EQ(src.pad_slot(0), 1);
  EXPECT_EQ(in.slot_pad_type(1), "xbox one");
  // The same step delivers the release of Y queued above and this press.
  tap(a, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(verbs.pressed("jump", 1));
  EXPECT_FALSE(verbs.held("jump", 0));
  a.button(SDL_CONTROLLER_BUTTON_A, false);
  step({key_event(SDL_SCANCODE_Z, true)});
  EXPECT_TRUE(verbs.pressed("jump", 0));
  EXPECT_FALSE(verbs.held("jump", 1));
  step({key_event(SDL_SCANCODE_Z, false)});

  tap(b, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(verbs.held("jump", 0));
  EXPECT_FALSE(verbs.held("jump", 1));
  EXPECT_TRUE(src.uses_keyboard(0)) << "fixed sources do not follow activity";

  src.assign_pad(0, 0);  // a pad can serve only one slot
  EXPECT_EQ(src.pad_slot(0), 0);
  // The slot that lost its pad is left with no source. It does not fall back to the keyboard.
  EXPECT_EQ(src.source(1), eng::Source{});
}

// In fixed mode an unplugged pad keeps its claim on the slot, so plugging it in again needs no new
// assignment.
TEST_F(PadTest, APulledPadGetsItsSlotBackWhenPluggedIn) {
  auto pad = std::make_unique<VirtualPad>(microsoft, xbox_one, "Pad");
  step();
  in.sources().set_mode(eng::SourceMode::fixed);
  in.sources().assign_pad(1, 0);
  verbs.set_players(2);
  pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  step();
  EXPECT_TRUE(verbs.held("right", 1));

  // Destroying the pad unplugs it with the button still down. The verb must report a release, or
  // the player would keep walking.
  pad.reset();
  step();
  EXPECT_FALSE(in.pads().connected(0));
  EXPECT_TRUE(verbs.released("right", 1));
  EXPECT_EQ(in.slot_pad(1), 0) << "the slot waits for its pad";

  // Same ids and name as the pulled pad. It takes index 0 again, which slot 1 still refers to.
  VirtualPad again(microsoft, xbox_one, "Pad");
  step();
  EXPECT_TRUE(in.pads().connected(0));
  EXPECT_EQ(in.pads().count(), 1) << "the freed index is reused";
  tap(again, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(verbs.pressed("jump", 1));
}

TEST_F(PadTest, MappingsLoadFromTheUsersFile) {
  VirtualPad pad(0x1234, 0x0001, "Odd Pad");
  step();
  const std::string dir = testing::TempDir();

  // A missing file counts as no mappings, not as an error.
  EXPECT_EQ(in.pads().load_mappings(dir + "/no-such-gamecontrollerdb.txt"), 0);

  static constexpr char junk_bytes[] = "\x00\xff,,,platform:\n#\n";
  const std::string junk = dir + "/junk-gamecontrollerdb.txt";
  // The length is passed because the text starts with a zero byte, where a plain C string would
  // end. The 1 taken off is the literal's own terminator.
  std::ofstream(junk, std::ios::binary) << std::string(junk_bytes, sizeof junk_bytes - 1) << "not,a,mapping\n";
  EXPECT_LE(in.pads().load_mappings(junk), 0);
  step();
  EXPECT_TRUE(in.pads().connected(0));

  // This pad's bottom button is wired as its second joystick button.
  const std::string good = dir + "/gamecontrollerdb.txt";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before it is loaded.
  std::ofstream(good) << "# user mappings\n"
                      << pad.guid() << ",Arcade Stick,a:b1,b:b0,leftx:a0,lefty:a1,platform:" << SDL_GetPlatform()
                      << ",\n";
  EXPECT_GE(in.pads().load_mappings(good), 0);  // counts new mappings; this one replaces SDL's own
  step();
  EXPECT_EQ(in.pads().name(0), "Arcade Stick");
  // Raw joystick button 1, which the new mapping turns into A and so into jump.
  tap(pad, 1);
  EXPECT_TRUE(verbs.pressed("jump"));
  std::remove(junk.c_str());
  std::remove(good.c_str());
}

// The mapping text line by line: what SDL takes, what it refuses, and what is no mapping file.
TEST_F(PadTest, MappingTextTakesGoodLinesAndNamesTheRefusedOnes) {
  VirtualPad pad(0x1234, 0x0002, "Odd Pad Two");
  step();
  const std::string here = SDL_GetPlatform();
  const std::string mine = pad.guid() + ",Garage Pad,a:b1,b:b0,leftx:a0,lefty:a1,platform:" + here + ",";
  const std::string text = "# user mappings\r\n\n" + mine + "\r\n" + "not,a,mapping\n" +
                           "03000000ffff00000000000000000000,Far Pad,a:b0,platform:Nowhere OS,\n";
  const eng::Gamepads::MappingResult r = in.pads().add_mappings(text);
  EXPECT_FALSE(r.broken);
  EXPECT_EQ(r.taken, 1);
  EXPECT_EQ(r.refused, std::vector<int>{4}) << "the fourth line; the other platform's is passed over";
  step();
  EXPECT_EQ(in.pads().name(0), "Garage Pad");

  // 14 is the byte count of the literal, zero byte included. The good mapping behind it must not
  // be taken either, as broken text is turned down whole.
  const eng::Gamepads::MappingResult junk = in.pads().add_mappings(std::string("\x00\xff,,platform:\n", 14) + mine);
  EXPECT_TRUE(junk.broken);
  EXPECT_EQ(junk.taken, 0);
}

}  // namespace
