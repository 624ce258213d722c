/*
 * Checks what follows a finished run: its place in the high scores, the initials and dollar text,
 * the achievements for few deaths, and the palettes that achievements open. The first tests call
 * functions on local tables. The save tests use the fixture's own file area, where writes can be
 * made to fail and then work again, and one of them also replaces the global achievements and save
 * area, which it must put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_area.h"
#include "frontend/palettes.h"
#include "frontend/results.h"
#include "frontend/results_table.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "tests/shell_data/save_area_fixture.h"

namespace {

// Builds rows named R0, R1 and so on in the order given, unsorted if the input is, so rows with
// equal dollars can still be told apart.
highscore_table dollars(const std::vector<double>& d) {
  highscore_table t;
  for (size_t i = 0; i < d.size(); ++i) t.push_back({std::string("R").append(std::to_string(i)), d[i]});
  return t;
}

TEST(HighscoreInsert, TheRowGoesAheadOfEqualRowsAndOnlyShownRowsAreKept) {
  const std::vector<double> ten = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  struct insert_case {
    const char* what;
    std::vector<double> table;
    double run;
    std::optional<size_t> place;
  };
  // A place counts from 0, so 9 is the tenth and last row shown. A run of 50 goes ahead of the old
  // 50 and pushes it off. In the unsorted case nine rows are above 75, which gives place 9, and
  // the rows beyond the tenth are dropped.
  const insert_case cases[] = {
      {"a tie with the tenth row is on screen", ten, 50, 9},
      {"one cent short stays off", ten, 49.99, std::nullopt},
      {"ties in the middle: ahead of all equal rows", {9, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 1},
      {"best of all", ten, 1000, 0},
      {"a table of zeros", std::vector<double>(10, 0), 0, 0},
      {"a short table has room at its end", {300, 200}, 1, 2},
      {"an unsorted long table is sorted first", {50, 900, 800, 700, 600, 500, 400, 300, 200, 100, 10}, 75, 9},
  };
  for (const insert_case& c : cases) {
    SCOPED_TRACE(c.what);
    highscore_table t = dollars(c.table);
    const highscore_table before = t;
    const highscore_entry mine{"NEW", c.run, true};
    const std::optional<size_t> place = highscore_insert(t, mine);
    ASSERT_EQ(place, c.place);
    if (!place) {
      // Even a run that is turned away may leave the table sorted, so the comparison is with a
      // sorted copy and not with the table as it was.
      highscore_table sorted = before;
      highscores_sort(sorted);
      EXPECT_EQ(t, sorted) << "a run that falls short changes nothing";
      continue;
    }
    EXPECT_EQ(t[*place], mine);
    EXPECT_EQ(t.size(), std::min(before.size() + 1, highscore_rows_shown));
    for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i - 1].dollars, t[i].dollars);
  }
}

// '!' sits between Z and A in the cycle. The dim count covers the characters after the dollar sign
// up to the first digit that is not 0, the point included: $00006.00 gives 4, $00000.50 gives 6,
// and zero dims all 8. Amounts too large for five digits are held at $99999.99.
TEST(InitialsEntry, LettersWrapBothWaysAndDollarsDimTheirLeadingZeros) {
  EXPECT_EQ(initials_cycle('A', 1), 'B');
  EXPECT_EQ(initials_cycle('A', -1), '!');
  EXPECT_EQ(initials_cycle('!', 1), 'A');
  EXPECT_EQ(initials_cycle('Z', 1), '!');
  EXPECT_EQ(initials_cycle('?', 1), 'B') << "a letter not in the list starts from A";
  const struct {
    double d;
    const char* text;
    size_t dim;
  } money[] = {{6, "$00006.00", 4}, {0, "$00000.00", 8}, {0.5, "$00000.50", 6}, {2400, "$02400.00", 1},
               {12345.67, "$12345.67", 0}, {1e9, "$99999.99", 0}};
  for (const auto& m : money) {
    // No case expects 99, so a count that is never written fails the test.
    size_t dim = 99;
    EXPECT_EQ(dollars_shown(m.d, &dim), m.text);
    EXPECT_EQ(dim, m.dim) << m.text;
  }
}

// The limits are inclusive and add up, the easiest first: 5 deaths still earn the award for 5,
// while 6 lose it.
TEST(Results, DeathCountAchievementsByTheRunsDeaths) {
  using ids = std::vector<std::string>;
  EXPECT_EQ(death_achievements(0), (ids{"WIN_DEATH_30", "WIN_DEATH_15", "WIN_DEATH_5", "WIN_DEATH_0"}));
  EXPECT_EQ(death_achievements(5), (ids{"WIN_DEATH_30", "WIN_DEATH_15", "WIN_DEATH_5"}));
  EXPECT_EQ(death_achievements(6), (ids{"WIN_DEATH_30", "WIN_DEATH_15"}));
  EXPECT_EQ(death_achievements(30), (ids{"WIN_DEATH_30"}));
  EXPECT_EQ(death_achievements(31), ids{});
}

TEST(Palettes, RowsOpenWithTheirAchievementAndTheListStopsScrolling) {
  achievement_table a;
  EXPECT_EQ(palette_label(a, 0, 0), "RIVOLD");
  EXPECT_EQ(palette_label(a, 1, 0), "DURODOD");
  EXPECT_EQ(palette_label(a, 0, 1), "???");
  EXPECT_FALSE(palette_open(a, 1, 16));
  // Every palette but row 0 names an achievement of the table, and each id opens one row a hero.
  for (int hero = 0; hero < 2; ++hero)
    for (int row = 1; row < palette_rows; ++row) EXPECT_NE(a.find(palette_of(hero, row).opened_by), nullptr);
  // A row is 135 px high. The target stays at row 3 for the rows before it and, with 17 rows, at
  // row 13 for the rows after it: row 12 gives -1620, rows 13 and 16 both give -1795.
  EXPECT_EQ(palette_scroll_target(0, 17), -135 * 3);
  EXPECT_EQ(palette_scroll_target(3, 17), -135 * 3);
  EXPECT_EQ(palette_scroll_target(12, 17), -135 * 12);
  EXPECT_EQ(palette_scroll_target(13, 17), -135 * 13 - 40) << "the last rows sit 40 px higher";
  EXPECT_EQ(palette_scroll_target(16, 17), -135 * 13 - 40);
}

class PalettesSave : public SaveAreaTest {};

TEST_F(PalettesSave, APaletteOpenedWhileTheSaveCannotBeWrittenStaysOpen) {
  achievement_table a = achievements_load(area_);
  fail_writes();
  ::testing::internal::CaptureStderr();
  // Grants are kept in memory when the write fails, and reading the file again adds to them
  // instead of replacing them.
  a.grant(area_, "DIE");
  a.grant(area_, "TOWER_1B");
  a.load(area_);  // the file, read again, still lacks both
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(palette_open(a, 0, 1)) << "Bro";
  EXPECT_TRUE(palette_open(a, 1, 1)) << "Bro 2";
  EXPECT_EQ(palette_label(a, 0, 1), "BRO");
  EXPECT_EQ(said.find("achievements.ini"), said.rfind("achievements.ini")) << "reported once: " << said;
  restore_writes();
  // Writing one more grant also writes those that failed earlier, so all three are found by a
  // fresh load.
  a.grant(area_, "FIRE");
  const achievement_table back = achievements_load(area_);
  for (const char* id : {"DIE", "TOWER_1B", "FIRE"}) EXPECT_TRUE(back.got(id)) << id;
}

TEST_F(PalettesSave, TheLastGrantOpensRowSixteenOfBothHeroes) {
  global.achievements = achievements_load(area_);
  // get_achievement works on the global table and save area, so the fixture's area stands in for
  // the real one until the end of the test.
  const eng::FileArea kept = eng::save_area();
  eng::save_area() = area_;
  // Loops over a copy, because each grant changes the table the entries come from. KRAX_RIVOLD is
  // left out and never granted, so row 16 must open without it; DUD is held back to be the last
  // one.
  for (const achievement_entry& e : std::vector<achievement_entry>(global.achievements.entries()))
    if (e.id != "KRAX_RIVOLD" && e.id != "DUD") get_achievement(e.id);
  EXPECT_FALSE(palette_open(global.achievements, 0, 16));
  get_achievement("DUD");
  EXPECT_TRUE(palette_open(global.achievements, 0, 16));
  EXPECT_TRUE(palette_open(global.achievements, 1, 16));
  eng::save_area() = kept;
  global.achievements = achievement_table();
}

}  // namespace
