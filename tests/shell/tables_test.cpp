/*
 * Builds the campaign tables into fresh globals and checks their sizes, along with chosen entries
 * that would shift if a room were added, dropped or moved.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/campaign.h"
#include "shell/game_globals.h"

namespace {

TEST(CampaignTables, WizardEventsTotalIsSideAThenSideBEachRoomOnce) {
  game_globals g;
  build_campaign_tables(g);
  // Stops the test on a wrong size, since the ranges and indexes below reach up to entry 23.
  ASSERT_EQ(g.wizard_events_total.size(), 24u);
  // A set drops duplicates, so 24 names left means that no room is listed twice.
  EXPECT_EQ(std::set<std::string>(g.wizard_events_total.begin(), g.wizard_events_total.end()).size(), 24u);
  const std::vector<std::string> side_a(g.wizard_events_total.begin(), g.wizard_events_total.begin() + 12);
  EXPECT_EQ(side_a, (std::vector<std::string>{"rm_round_7_1", "rm_round_7_2", "rm_round_7_3", "rm_round_14_1",
                                              "rm_round_14_2", "rm_round_14_3", "rm_round_21_1", "rm_round_21_2",
                                              "rm_round_21_3", "rm_outskirts_1", "rm_outskirts_2",
                                              "rm_outskirts_3"}));
  // Entries 12 and 23 are the two ends of the side B half.
  EXPECT_EQ(g.wizard_events_total[12], "rm_round_b7_1");
  EXPECT_EQ(g.wizard_events_total[23], "rm_outskirts_b3");
}

TEST(CampaignTables, StagesPairEachRoomWithItsSideBCopy) {
  game_globals g;
  build_campaign_tables(g);
  // The rows below index as far as 36, the last stage.
  ASSERT_EQ(g.stages.size(), 37u);
  struct row {
    size_t index;
    const char *a, *b;
  };
  // Entries are picked from all along the list, so a missing room shows up as a shift in the rows
  // after it.
  for (const row& r : {row{0, "rm_round_1", "rm_round_b1"}, row{6, "rm_round_7_1", "rm_round_b7_1"},
                       row{9, "rm_bonus_1", "rm_bonus_b1"}, row{13, "rm_mall_extra1", "rm_mall_extrab1"},
                       row{20, "rm_bonus_2", "rm_bonus_b2"}, row{25, "rm_factory_extra1", "rm_factory_extrab1"},
                       row{30, "rm_round_21_3", "rm_round_b21_3"}, row{32, "rm_outskirts_1", "rm_outskirts_b1"},
                       row{35, "rm_final_scroll", "rm_final_scroll_b"}, row{36, "rm_final", "rm_final_b"}}) {
    EXPECT_EQ(g.stages[r.index][0], r.a) << r.index;
    EXPECT_EQ(g.stages[r.index][1], r.b) << r.index;
  }
  EXPECT_EQ(g.stages_tutorial.size(), 7u);
  EXPECT_EQ(g.bonus_rooms.size(), 6u);
  EXPECT_EQ(g.stages_outskirts.size(), 6u);
  // Indexed by side, event and room, each from 0: side B, its second event, the third room.
  EXPECT_EQ(g.wizard_events[1][1][2], "rm_round_b14_3");
  EXPECT_EQ(g.cutscene_rooms.size(), 5u);
}

TEST(CampaignTables, StageFolderOfEachSide) {
  EXPECT_EQ(directory_get(false), "campaign");
  EXPECT_EQ(directory_get(true), "revenge");
}

}  // namespace
