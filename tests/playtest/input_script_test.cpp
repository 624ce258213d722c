/*
 * Checks the two text parsers of the playtest tool, the input script and the command line, by
 * feeding them literal text and comparing the exact values or messages that come back. A parsed
 * script is asked which verbs a slot holds at a frame, and a line stays in force for its slot
 * until that slot's next line. Both parsers return false on bad input and put the reason in the
 * string passed by pointer.
 */
#include <gtest/gtest.h>

#include "tools/playtest/input_script.h"
#include "tools/playtest/options.h"

using playtest::InputScript;

TEST(InputScript, VerbsHeldFromTheirFrameOnPerSlot) {
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.parse("# walk, then jump\n0 0 right\n30 0 right jump  # press\n31 0 right\n"
                      "10 1 left\n40 0\n",
                      {}, &err) == false);  // frames go backwards at line 5 (10 after 31)
  EXPECT_EQ(err, "5: frames must not go backwards");
  ASSERT_TRUE(s.parse("0 0 right\n30 0 right jump\n31 0 right\n31 1 left\n40 0\n", {}, &err)) << err;
  using V = std::vector<std::string>;
  EXPECT_EQ(s.held(0, 0), V{"right"});
  EXPECT_EQ(s.held(0, 29), V{"right"});
  EXPECT_EQ(s.held(0, 30), (V{"right", "jump"}));
  EXPECT_EQ(s.held(0, 31), V{"right"});
  // Frame 45 lies past the last line: the bare "40 0" let go of everything at 40, and that still
  // holds.
  EXPECT_EQ(s.held(0, 45), V{});
  // The rejected text had slot 1 press left at frame 10, so an empty answer here also shows that
  // none of it survived into the second parse.
  EXPECT_EQ(s.held(1, 30), V{});
  // Lines may share a frame, as slots 0 and 1 do at 31; only a smaller frame is refused.
  EXPECT_EQ(s.held(1, 31), V{"left"});
  EXPECT_EQ(s.last_frame(), 40);
}

TEST(InputScript, BadLinesNameTheLineAndTheReason) {
  // The names a script may use. The test above passes an empty list and its verbs are accepted, so
  // the unknown-verb check needs a list to work from.
  const std::vector<std::string> verbs = {"left", "right", "jump"};
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0\n", "1: expected FRAME SLOT VERB..."},
      {"x 0 jump\n", "1: frame 'x' is not a whole number of 0 or more"},
      {"-1 0 jump\n", "1: frame '-1' is not a whole number of 0 or more"},
      {"\n\n5 2 jump\n", "3: slot '2' is not 0 or 1"},
      {"0 0 fly\n", "1: unknown verb 'fly'"},
      {"0 0 jump\n1.5 0 left", "2: frame '1.5' is not a whole number of 0 or more"},
      // Near the 64-bit limit the runner's frame sums would overflow; past it the text is no int64 at all.
      {"9223372036854775807 0 jump\n", "1: frame '9223372036854775807' is past the last frame a script can hold (1099511627776)"},
      {"1099511627777 1\n", "1: frame '1099511627777' is past the last frame a script can hold (1099511627776)"},
      {"99999999999999999999 0 jump\n", "1: frame '99999999999999999999' is not a whole number of 0 or more"},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.parse(c.text, verbs, &err)) << c.text;
    EXPECT_EQ(err, c.error);
  }
}

TEST(Options, ParsesEveryOptionAndRejectsBadOnes) {
  playtest::Options o;
  std::string err;
  ASSERT_TRUE(playtest::parse_options({"--room", "rm_round_1", "--side", "b", "--players", "2", "--inputs", "x.txt",
                                       "--frames", "90", "--until", "won", "--seed", "7", "--save-dir", "/tmp/s",
                                       "--trace", "player,zok", "--screenshot", "30:a.png", "--screenshot", "60:b.png",
                                       "--rooms", "tests/rooms"},
                                      &o, &err))
      << err;
  EXPECT_EQ(o.room, "rm_round_1");
  EXPECT_EQ(o.side, 'b');
  EXPECT_EQ(o.players, 2);
  EXPECT_EQ(o.frames, 90);
  EXPECT_EQ(o.until, playtest::Until::Won);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.trace, (std::vector<std::string>{"player", "zok"}));
  // A repeated --screenshot adds an entry, in the order given, rather than replacing the earlier
  // one.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].frame, 60);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  EXPECT_EQ(o.room_dirs, std::vector<std::string>{"tests/rooms"});
  // Covers a value out of range, an option with its value missing, a screenshot lacking its frame
  // or its file, and an unknown option.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--side", "c"}, {"--players", "3"}, {"--frames"}, {"--frames", "-2"}, {"--until", "later"},
           {"--screenshot", "abc"}, {"--screenshot", "10:"}, {"--rooms"}, {"--wat"}}) {
    EXPECT_FALSE(playtest::parse_options(bad, &o, &err)) << bad[0];
    EXPECT_FALSE(err.empty());
  }
}
