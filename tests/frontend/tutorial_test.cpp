/*
 * Checks the tutorial's plain functions by calling them directly, and its signs by running them in
 * a small engine room. The ghost tests send recorded steps through JSON text and back, feed in
 * damaged records and work out each player's save path. The prompt tests compare texts with a
 * fixed table. The sign tests share a fixture that resets the global runtime and enters a room
 * before signs are made; wiring calls or frame steps then change fields that are read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "frontend/tutorial_ask.h"
#include "frontend/tutorial_prompts.h"
#include "frontend/tutorial_rooms.h"
#include "frontend/tutorial_signs.h"
#include "player/ghost_file.h"
#include "player/ghost_recorder.h"
#include "shell/kinds.h"

namespace {

TEST(GhostFile, RecordsSurviveTheirWayThroughJson) {
  const std::vector<ghost_frame> take = {{320.5, 895, "spr_rivold_walk", 2.25, -1, 1.1, 0.9},
                                         {331, 880, "spr_rivold_jump", 0, 1, 1, 1}};
  std::vector<std::string> problems;
  // The first record holds 1.1 and 0.9, which binary floating point cannot store exactly, so the
  // exact comparisons below need the text to carry enough digits to rebuild the same values.
  const std::vector<ghost_frame> back = ghost_from_json(nlohmann::json::parse(ghost_to_json(take).dump(1)), "t", &problems);
  // Stops the test on a mismatch, because the loop indexes back by the length of take.
  ASSERT_EQ(back.size(), take.size());
  EXPECT_TRUE(problems.empty());
  for (size_t i = 0; i < take.size(); ++i) {
    EXPECT_EQ(back[i].x, take[i].x);
    EXPECT_EQ(back[i].y, take[i].y);
    EXPECT_EQ(back[i].spr, take[i].spr);
    EXPECT_EQ(back[i].ind, take[i].ind);
    EXPECT_EQ(back[i].facing, take[i].facing);
    EXPECT_EQ(back[i].xscale_squish, take[i].xscale_squish);
    EXPECT_EQ(back[i].yscale_squish, take[i].yscale_squish);
  }
}

TEST(GhostFile, DamagedRecordsAreLeftOutOrTakeDefaults) {
  const auto j = nlohmann::json::parse(R"([
    {"x": 1, "y": 2, "spr": "spr_rivold_idle", "ind": 1, "facing": 1},
    7,
    {"x": 1, "y": 2},
    {"x": "left", "y": null, "spr": "spr_rivold_idle", "ind": -3, "facing": -0.5, "xscale_squish": "wide"}
  ])", nullptr, false);
  std::vector<std::string> problems;
  const std::vector<ghost_frame> f = ghost_from_json(j, "g.json", &problems);
  // Entries 1 and 2 are dropped, so f[1] is input entry 3, the one with bad fields, while the
  // messages below still count input positions from 0.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].x, 0);     // not a number: its default
  EXPECT_EQ(f[1].ind, 0);   // no frame below 0
  EXPECT_EQ(f[1].facing, -1);
  EXPECT_EQ(f[1].xscale_squish, 1);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "g.json: step 1 names no sprite; left out");
  EXPECT_EQ(problems[1], "g.json: step 2 names no sprite; left out");
  problems.clear();
  EXPECT_TRUE(ghost_from_json(nlohmann::json::object(), "g.json", &problems).empty());
  EXPECT_EQ(problems, std::vector<std::string>{"g.json: not a list of recorded steps"});
}

TEST(GhostRecorder, EachPlayerSlotSavesBesideTheChosenFile) {
  struct save_case {
    std::string chosen;
    int slot;
    std::string file;
  };
  for (const save_case& c : {save_case{"", 0, ""}, save_case{"", 1, ""}, save_case{"a/take.json", 0, "a/take.json"},
                             save_case{"a/take.json", 1, "a/take_p2.json"}, save_case{"a.b/take", 1, "a.b/take_p2"}}) {
    // Both slots work from this one choice: slot 0 gets it unchanged, slot 1 gets _p2 before the
    // extension. In a.b/take the dot belongs to the folder, so the suffix goes at the end.
    set_ghost_save_choice(c.chosen);
    EXPECT_EQ(ghost_save_choice(c.slot), c.file) << c.chosen << " slot " << c.slot;
  }
  // The choice outlives this test, so it is emptied for whatever runs next.
  set_ghost_save_choice("");
}

TEST(TutorialPrompts, EveryRoomSpeaksInUpperCaseLinesWithTheRightButtons) {
  struct prompt_case {
    const char* room;
    int index;
    int lines;
    std::string glyphs;
  };
  for (const prompt_case& c : {prompt_case{"rm_tutorial_1", 0, 3, "ZZ"}, prompt_case{"rm_tutorial_1", 1, 1, "X"},
                               prompt_case{"rm_tutorial_2", 0, 3, "DZ"}, prompt_case{"rm_tutorial_3", 0, 1, "C"},
                               prompt_case{"rm_tutorial_3", 1, 2, "C"}, prompt_case{"rm_tutorial_4", 0, 3, "X"},
                               prompt_case{"rm_tutorial_5", 0, 2, "DX"}, prompt_case{"rm_tutorial_5", 1, 2, ""},
                               prompt_case{"rm_tutorial_6", 0, 3, ""}, prompt_case{"rm_tutorial_7", 0, 4, "0S"},
                               prompt_case{"rm_tutorial_7", 1, 2, "0"}}) {
    const std::string p = tutorial_prompt(c.room, c.index);
    const std::vector<text_line> lines = text_setup(p);
    EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << p;
    std::string glyphs;
    for (const text_line& l : lines) glyphs += l.glyphs;
    EXPECT_EQ(glyphs, c.glyphs) << p;
    EXPECT_EQ(p.back(), '/') << p;
    // Lower case is allowed only for the character straight after '<'.
    for (size_t i = 0; i < p.size(); ++i)
      if (i == 0 || p[i - 1] != '<') EXPECT_FALSE(p[i] >= 'a' && p[i] <= 'z') << p;
  }
  // An index with no prompt and a room outside the tutorial give the same fallback, whose
  // lower-case letters would fail the check above.
  for (auto [room, index] : {std::pair{"rm_tutorial_2", 1}, {"rm_tutorial_4", 1}, {"rm_round_1", 0}, {"rm_tutorial_1", 2}})
    EXPECT_EQ(tutorial_prompt(room, index), "No text set./") << room << " " << index;
}

TEST(TutorialAsk, YesLeadsIntoTheTutorialAndNoToTheSidesFirstRound) {
  EXPECT_EQ(tutorial_ask_target(true, false), "rm_tutorial_1");
  EXPECT_EQ(tutorial_ask_target(true, true), "rm_tutorial_1");
  EXPECT_EQ(tutorial_ask_target(false, false), "rm_round_1");
  EXPECT_EQ(tutorial_ask_target(false, true), "rm_round_b1");
}

class TutorialSigns : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    // The room table keeps its rooms between tests in one process, so the room is added once and
    // found again later.
    if (eng::RoomTable::get().find("rm_signs_test") == eng::kNone) {
      eng::RoomDef def;
      def.name = "rm_signs_test";
      def.layers = {eng::LayerDef{"Instances", 0}};
      eng::RoomTable::get().add(def);
    }
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_signs_test"));
  }
  void TearDown() override { eng::rt().reset(); }
  // An out of true means hidden. The fields are set before any frame is stepped, so the sign's
  // first steps already see them.
  controls* sign(int id, bool out, int frame = 0) {
    auto* s = eng::rt().create_layer<controls>(100, 100, "Instances");
    s->ID = id;
    s->out = out;
    s->image_index = frame;
    return s;
  }
};

TEST_F(TutorialSigns, TriggersSwapTheirGroups) {
  controls* g0 = sign(0, false);
  controls* g1 = sign(1, true);
  controls* g2 = sign(2, true);
  controls* loose = sign(-4, false);
  ASSERT_TRUE(run_tutorial_wiring("tutorial_1_trigger_1"));
  // Trigger 1 hides group 0 and shows group 1, leaving group 2 and the -4 sign as they were;
  // trigger 2 below hides the -4 sign too.
  EXPECT_TRUE(g0->out);
  EXPECT_FALSE(g1->out);
  EXPECT_TRUE(g2->out);
  EXPECT_FALSE(loose->out);
  ASSERT_TRUE(run_tutorial_wiring("tutorial_1_trigger_2"));
  EXPECT_TRUE(g0->out && g1->out && loose->out);
  EXPECT_FALSE(g2->out);
  ASSERT_TRUE(run_tutorial_wiring("tutorial_4_trigger_1"));
  EXPECT_FALSE(g0->out);
  EXPECT_FALSE(run_tutorial_wiring("tutorial_9_trigger_9"));
  hide_every_sign();
  EXPECT_TRUE(g0->out && g1->out && g2->out && loose->out);
}

TEST_F(TutorialSigns, ASignStartsHiddenWhenSetOutAndSwapsToItsSecondPose) {
  controls* shown = sign(-4, false, 3);
  controls* hidden = sign(-4, true, 3);
  // Two steps are enough for the shown sign to become ready and take its image_index into control,
  // but too few for the pose swap.
  for (int i = 0; i < 2; ++i) eng::rt().step_frame();
  EXPECT_TRUE(shown->ready);
  EXPECT_EQ(hidden->image_alpha, 0);
  EXPECT_EQ(shown->control, 3);
  EXPECT_FALSE(shown->swap);
  EXPECT_EQ(shown->shown_frame(), 3);
  for (int i = 0; i < 40; ++i) eng::rt().step_frame();
  EXPECT_TRUE(shown->swap);
  EXPECT_GT(shown->image_alpha, 0.79);
  EXPECT_EQ(hidden->image_alpha, 0);
  // The second pose sits in the sheet's second half; a sprite-less sign keeps its frame.
  const int frames = shown->sprite_index == eng::kNone ? 0 : eng::sprite_get_number(shown->sprite_index);
  // With 8 frames, for instance, frame 3 swaps to 3 + 4 = 7.
  EXPECT_EQ(shown->shown_frame(), frames >= 8 ? 3 + frames / 2 : 3);
  // A special of 7 overrides both control and swap, giving frame 1.
  shown->special = 7;
  EXPECT_EQ(shown->shown_frame(), 1);
}

}  // namespace
