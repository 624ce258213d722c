/*
 * Reads, writes and cleans up the two high score tables, one JSON file for each side, and keeps
 * the best result per round in the save data. get_highscore returns rows sorted by dollars, or the
 * built-in table when the file is absent or unusable; an unusable one is moved to .bad and
 * reported. Odd but well-formed values are clamped or cleaned row by row instead. The helpers
 * build a valid ten-row file that several cases then spoil in one place.
 */
#include "shell/highscores.h"

#include <gtest/gtest.h>

#include "tests/shell_data/save_area_fixture.h"

namespace {

using json = nlohmann::json;

class Highscores : public SaveAreaTest {
 protected:
  highscore_table quiet_get(bool bside) {
    ::testing::internal::CaptureStderr();
    highscore_table t = get_highscore(area_, bside);
    said_ = ::testing::internal::GetCapturedStderr();
    return t;
  }
  std::string said_;
};

// Ten rows in a file, out of order, one of them entered by a player.
std::string ten_rows() {
  json rows = json::array();
  // 7 and 10 share no factor, so (i * 7) % 10 gives each digit once: 0, 7, 4, 1, 8 and so on. The
  // ten amounts are distinct, from 0.25 to 900.25, and out of order.
  for (int i = 0; i < 10; ++i) rows.push_back({std::string("R").append(std::to_string(i)).append("X"), 100 * ((i * 7) % 10) + 0.25});
  rows[3].push_back("new");
  return json{{"highscores", rows}}.dump();
}

// The ten rows and one more.
std::string with_row(const json& row) {
  // Ten good rows stay in place, so a rejection cannot come from a short table.
  json t = json::parse(ten_rows());
  t["highscores"].push_back(row);
  return t.dump();
}

std::string with_row_text(const std::string& row) {
  std::string text = json::parse(ten_rows()).dump();
  // The row is spliced in as text: 1e999 is infinite as a double, and dump would write infinity as
  // null.
  text.resize(text.size() - 2);  // before "]}"
  return text.append(",").append(row).append("]}");
}

TEST_F(Highscores, AFreshInstallShowsTheBuiltInTableOnBothSides) {
  for (bool bside : {false, true}) {
    const highscore_table t = quiet_get(bside);
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t.front(), (highscore_entry{"MOX", 2400}));
    EXPECT_EQ(t.back(), (highscore_entry{"LIP", 1000}));
    EXPECT_TRUE(said_.empty()) << said_;
  }
}

TEST_F(Highscores, RowsComeBackSortedHighestFirst) {
  put("highscores.json", ten_rows());
  const highscore_table t = quiet_get(false);
  ASSERT_EQ(t.size(), 10u);
  for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i - 1].dollars, t[i].dollars);
  EXPECT_EQ(t.front().dollars, 900.25);
  EXPECT_EQ(t.back().dollars, 0.25);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](auto& r) { return r.is_new; }), 1);
  EXPECT_EQ(quiet_get(true), highscore_defaults()) << "side B has its own file";
}

TEST_F(Highscores, AWrittenTableReadsBackAndTouchesOnlyItsSide) {
  highscore_table t = highscore_defaults();
  t.push_back({"DUR", 2200, true});
  // These rank below the built-in rows, and one earns 0 dollars. With them the table has 10 + 1 +
  // 5 = 16 rows, none of which may be cut off.
  for (int i = 0; i < 5; ++i) t.push_back({"AAA", 10.0 * i});
  ASSERT_TRUE(highscores_write(area_, true, t));
  EXPECT_FALSE(exists("highscores.json"));
  const highscore_table back = quiet_get(true);
  ASSERT_EQ(back.size(), 16u) << "every row ever entered is kept";
  EXPECT_EQ(back[1], (highscore_entry{"DUR", 2200, true}));
  EXPECT_EQ(json::parse(contents("highscoresB.json"))["highscores"][1], json({"DUR", 2200, "new"}));
}

TEST_F(Highscores, UnusableFilesGiveTheBuiltInTableAndAreKeptAside) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"not JSON", "MOX 2400\nWIZ 2150"},
      {"no highscores key", R"({"scores": []})"},
      {"highscores not an array", R"({"highscores": {"MOX": 2400}})"},
      {"short of rows", R"({"highscores": [["MOX", 2400], ["WIZ", 2150]]})"},
      {"a row of the wrong shape", with_row(json::array({"X"}))},
      {"a row that is not an array", with_row("MOX 2400")},
      {"infinite dollars", with_row_text(R"(["INF", 1e999])")},
      {"dollars as a string", R"({"highscores": [["A","1"],["B",2],["C",3],["D",4],["E",5],["F",6],["G",7],["H",8],["I",9],["J",10]]})"},
      {"garbage", std::string(10 << 20, '{')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One bad row condemns the whole file: the built-in table is returned, not the ten good rows,
    // and the .bad copy holds the original bytes.
    put("highscores.json", c.text);
    EXPECT_EQ(quiet_get(false), highscore_defaults());
    EXPECT_FALSE(exists("highscores.json"));
    EXPECT_EQ(contents("highscores.json.bad"), c.text);
    EXPECT_NE(said_.find("highscores.json"), std::string::npos) << said_;
    std::filesystem::remove(file("highscores.json.bad"));
  }
}

TEST_F(Highscores, StrangeValuesAreShownSafely) {
  // Each replaced row keeps a shape that is accepted, so the file is not rejected. Dollars are
  // clamped to 99999.99 in either direction; initials are upper-cased and cut to three.
  json rows = json::parse(ten_rows())["highscores"];
  rows[0] = {"mox", 1e300};
  rows[1] = {"\xc3\xa9!x", -1e300};
  rows[2] = {"TOOLONG", 5};
  rows[3] = {std::string("A\x01\x7f", 3), 5, "new", "extra"};
  rows[4] = {"", 5};
  put("highscores.json", json{{"highscores", rows}}.dump());
  const highscore_table t = quiet_get(false);
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t.front(), (highscore_entry{"MOX", 99999.99}));
  EXPECT_EQ(t.back(), (highscore_entry{"?!X", -99999.99}));
  // Characters are replaced, not bytes: two euro signs of three bytes each become two question
  // marks, not a cut after the third byte.
  const std::pair<std::string_view, std::string_view> shown[] = {
      {"TOOLONG", "TOO"}, {"A\x01\x7f", "A??"}, {"", ""}, {"z!?", "Z!?"}, {"\xe2\x82\xac\xe2\x82\xac", "??"}};
  for (const auto& [raw, want] : shown) EXPECT_EQ(highscore_initials_shown(raw), want) << raw;
}

TEST_F(Highscores, ARoundsBestIsKeptUnderItsEventsFirstRoom) {
  save_data s;
  // The last argument is subtracted before the result is stored: 135.5 - 100 = 35.5, filed under
  // rm_round_7_1 although the round was the third.
  set_highscore(s, "rm_round_7_3", 135.5, 100);
  EXPECT_EQ(s.round_highscores, (std::map<std::string, double>{{"rm_round_7_1", 35.5}}));
  set_highscore(s, "rm_round_7_1", 30, 0);  // lower: kept as it was
  set_highscore(s, "rm_round_7_2", 0, 0);   // nothing earned: no entry
  // The final has a first room with a different name, rm_final_scroll_b, and the stored result is
  // 50 - 10 = 40.
  set_highscore(s, "rm_final_b", 50, 10);
  set_highscore(s, "rm_round_b14_3", 20, 0);
  EXPECT_EQ(s.round_highscores, (std::map<std::string, double>{
                                    {"rm_round_7_1", 35.5}, {"rm_final_scroll_b", 40}, {"rm_round_b14_1", 20}}));
}

}  // namespace
