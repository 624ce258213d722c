/*
 * Checks the round-select pages: how a side-A room name becomes its side-B name, which labels and
 * headers a save reveals, and which rows have food. Labels depend on the save's list of beaten
 * rooms and also on the global campaign tables and side, so the tables are built first and the
 * side is set before each label is asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/round_select.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/save_data.h"

namespace {

// The b goes in front of the first number, so rm_round_7_1 becomes rm_round_b7_1; rm_final_scroll
// has no number and takes _b at its end.
TEST(RoundSelect, SideBRowsAndTheirLabels) {
  const std::pair<const char*, const char*> b_rooms[] = {
      {"rm_round_3", "rm_round_b3"},           {"rm_round_7_1", "rm_round_b7_1"},
      {"rm_mall_extra1", "rm_mall_extrab1"},   {"rm_factory_extra1", "rm_factory_extrab1"},
      {"rm_outskirts_2", "rm_outskirts_b2"},   {"rm_final_scroll", "rm_final_scroll_b"},
      {"rm_bonus_1", "rm_bonus_b1"},
  };
  for (const auto& [a, b] : b_rooms) EXPECT_EQ(round_select_side_b(a), b);

  build_campaign_tables(global);  // the round numbers come from the play order of the side in force
  save_data s;
  // The sides are mixed on purpose: round 1 is beaten on A alone, round 3 and the finale on B
  // alone, so a label that looked at the wrong side would show.
  s.stages_beat = {"rm_round_1", "rm_round_b3", "rm_round_7_1", "rm_final_scroll_b", "rm_bonus_2", "rm_round_b8"};
  struct label_case {
    int page, row;
    bool bside;
    const char* label;
  };
  // Pages and rows count from 0, so page 0, row 2 is round 3.
  for (const label_case& c : {
           label_case{0, 0, false, "ROUND 1"},
           label_case{0, 0, true, "???"},  // beaten on side A only
           label_case{0, 2, true, "ROUND 3B"},
           label_case{0, 6, false, "ROUND 7"},
           label_case{3, 3, true, "FINALE B"},
           label_case{3, 3, false, "???"},
           label_case{4, 1, false, "BONUS 2"},
       }) {
    // The global side is set along with the argument, since the round number is looked up in the
    // play order of the global side.
    global.bside = c.bside;
    EXPECT_EQ(round_select_label(c.page, c.row, c.bside, s), c.label) << c.page << "/" << c.row << (c.bside ? "B" : "");
  }
  // Other tests share this global, so it goes back to side A.
  global.bside = false;
  // Headers follow the side-A first rooms only, whatever the side.
  EXPECT_EQ(round_select_header(0, s), "ACT I: NEW YORK");
  EXPECT_EQ(round_select_header(1, s), "ACT II: ???") << "rm_round_b8 does not open the act";
  EXPECT_EQ(round_select_header(4, s), "???");
}

// Walks every row of every page and adds 1 for each that has food, so a row added to a page or
// moved between kinds shows up in the total.
TEST(RoundSelect, TwentyThreeFoodRoomsASide) {
  int foods = 0;
  for (int p = 0; p < round_select_pages; ++p)
    for (int r = 0; r < static_cast<int>(round_select_page(p).size()); ++r) foods += round_select_has_food(p, r);
  EXPECT_EQ(foods, 23);
  EXPECT_FALSE(round_select_has_food(0, 6)) << "the Wizard event";
  EXPECT_FALSE(round_select_has_food(3, 3)) << "the finale";
  EXPECT_FALSE(round_select_has_food(4, 0)) << "bonus rounds";
}

}  // namespace
