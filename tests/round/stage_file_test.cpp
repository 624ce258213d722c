/*
 * Feeds JSON to parse_stage_file and checks both the resulting stage_file and the list of
 * problems. The parsing tests start from kRound, a valid round of five elements, and change one
 * part of it, so a reported problem can be traced to that change. A bad element or path record is
 * dropped and reported while the parse still succeeds. The last test passes parsed rounds on to
 * check_authoring_rules together with hand-made room facts.
 */
#include <gtest/gtest.h>

#include "round/stage_file.h"

using nlohmann::json;

namespace {

// Knows just the names that kRound uses, so others such as snd_nope or pth_nope are refused.
StageNames known_names() {
  StageNames n;
  n.sound = [](const std::string& s) { return s == "bgm_city" || s == "snd_flame"; };
  n.sprite = [](const std::string& s) { return s == "spr_tv_durodod_react_orange"; };
  n.path = [](const std::string& s) { return s == "pth_loop"; };
  return n;
}

const char* kRound = R"({
  "bgm": "bgm_city", "name": "ACT 1: NEW YORK", "bossfight": false, "stage_event": -4,
  "paths": [{"name": "pth_loop", "spd": 0.0135, "ease": 2}],
  "elements": [
    {"x": 300, "y": 700, "cx": 1460, "timestamp": 60, "row": 0, "ind": 1, "spd": 1},
    {"x": 0, "y": 0, "timestamp": 60, "row": 6, "ind": 0, "snd": "snd_flame"},
    {"x": 500, "y": 700, "timestamp": 400, "row": 7, "ind": 0, "wings": true, "mypath": "pth_loop", "path_pos": 0.5},
    {"x": 500, "y": 700, "timestamp": 500, "row": 4, "ind": 1, "spr_change": "spr_tv_durodod_react_orange"},
    {"x": 500, "y": 700, "timestamp": 620, "row": 0, "ind": 3, "fat": true, "land_id": 2}
  ]})";

}  // namespace

TEST(StageFile, ReadsEveryKeyWithItsDefaultsInFileOrder) {
  stage_file f;
  std::vector<StageProblem> problems;
  ASSERT_TRUE(parse_stage_file(json::parse(kRound), known_names(), &f, &problems));
  EXPECT_TRUE(problems.empty()) << problems[0].message;
  EXPECT_EQ(f.bgm, "bgm_city");
  EXPECT_EQ(f.name, "ACT 1: NEW YORK");
  // A stage_event of -4 stands for no event and is read as an empty string.
  EXPECT_EQ(f.stage_event, "");
  ASSERT_EQ(f.path_records.size(), 1u);
  EXPECT_EQ(f.path_records[0].pause, 1);  // absent: one step at each end
  ASSERT_EQ(f.elements.size(), 5u);
  EXPECT_EQ(f.elements[0].row, 0);
  EXPECT_EQ(f.elements[1].snd, "snd_flame");
  EXPECT_TRUE(f.elements[2].wings);
  EXPECT_EQ(f.elements[2].mypath, "pth_loop");
  EXPECT_EQ(f.elements[3].spd, 1);  // default speed class
  EXPECT_EQ(f.elements[3].land_id, -4);
  EXPECT_TRUE(f.elements[4].fat);
  EXPECT_EQ(f.elements[4].land_id, 2);
  // Elements 0 and 4 are in row 0 and element 2 is in row 7, which makes 3; the entries in rows 6
  // and 4 are not counted.
  EXPECT_EQ(count_zoks_total(f, false), 3);  // rows 0 and 7
  EXPECT_EQ(count_zoks_total(f, true), 0);   // thrown ZOKs do not count
  EXPECT_EQ(last_timestamp_of(f), 620);
}

TEST(StageFile, BadElementsAreLeftOutWithTheirIndexAndTheReason) {
  struct Case {
    const char* element;
    const char* problem;
  } cases[] = {
      {R"({"timestamp": 10, "row": 8, "ind": 0})", "unknown row 8"},
      {R"({"timestamp": 10, "row": 1, "ind": 2})", "row 1 has no entry 2"},
      {R"({"timestamp": 10.5, "row": 0, "ind": 0})", "'timestamp' must be a whole number"},
      {R"({"row": 0, "ind": 0})", "no 'timestamp'"},
      {R"({"timestamp": 10, "row": 6, "ind": 0, "snd": "snd_nope"})", "no sound named 'snd_nope'"},
      {R"({"timestamp": 10, "row": 4, "ind": 2, "spr_change": "spr_nope"})", "no sprite named 'spr_nope'"},
      {R"({"timestamp": 10, "row": 2, "ind": 0, "mypath": "pth_nope"})", "no path named 'pth_nope'"},
      {R"({"timestamp": 10, "row": 0, "ind": 0, "spd": 3})", "'spd' is out of range"},
      {R"({"timestamp": "soon", "row": 0, "ind": 0})", "'timestamp' must be a number"},
      {R"({"timestamp": 1, "row": 2, "ind": 6, "col": 9})", "'col' is out of range"},
      {R"([1, 2])", "not an object"},
  };
  for (const Case& c : cases) {
    json doc = json::parse(kRound);
    // Appended behind the five good elements, so the bad one has index 5.
    doc["elements"].push_back(json::parse(c.element));
    stage_file f;
    std::vector<StageProblem> problems;
    // A bad element does not fail the whole parse: the result is still true, and the caller learns
    // of the loss only from problems.
    ASSERT_TRUE(parse_stage_file(doc, known_names(), &f, &problems));
    ASSERT_EQ(problems.size(), 1u) << c.element;
    EXPECT_EQ(problems[0].element, 5);
    EXPECT_NE(problems[0].message.find(c.problem), std::string::npos) << problems[0].message;
    EXPECT_EQ(f.elements.size(), 5u);  // the bad one skipped, the rest kept
    EXPECT_EQ(describe("stages/campaign/rm_x.json", problems[0]).rfind("stages/campaign/rm_x.json: element 5: ", 0), 0u);
  }
  std::vector<StageProblem> problems;
  stage_file f;
  // Faults of the document itself, unlike those of a single element, make the parse return false.
  EXPECT_FALSE(parse_stage_file(json::array(), known_names(), &f, &problems));
  EXPECT_FALSE(parse_stage_file(json::parse(R"({"stage_event": "party"})"), known_names(), &f, &problems));
}

TEST(StageFile, APathRecordThatCrossesItsPathInUnderAFrameIsRefused) {
  // spd is the share of the path covered per frame: 0.02 takes 50 frames, 1 takes one, and 1.5
  // takes two thirds of one. The sign makes no difference: -3 is judged by its size.
  struct {
    const char* record;
    bool kept;
  } cases[] = {
      {R"({"name": "pth_loop", "spd": 0.02, "ease": 2, "pause": 30})", true},
      {R"({"name": "pth_loop", "spd": 1})", true},  // exactly one frame per crossing
      {R"({"name": "pth_loop", "spd": 1.5})", false},
      {R"({"name": "pth_loop", "spd": -3})", false},
  };
  for (const auto& c : cases) {
    json doc = json::parse(kRound);
    // A refused record does not make its path unknown: element 2 still uses pth_loop, yet the
    // record's own problem is the only one reported.
    doc["paths"] = json::array({json::parse(c.record)});
    stage_file f;
    std::vector<StageProblem> problems;
    ASSERT_TRUE(parse_stage_file(doc, known_names(), &f, &problems));
    EXPECT_EQ(f.path_records.size(), c.kept ? 1u : 0u) << c.record;
    if (c.kept) {
      EXPECT_TRUE(problems.empty()) << c.record;
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.record;
    const std::string text = describe("stages/campaign/rm_x.json", problems[0]);
    EXPECT_EQ(text.rfind("stages/campaign/rm_x.json: ", 0), 0u) << text;
    EXPECT_NE(text.find("path 'pth_loop'"), std::string::npos) << text;
    EXPECT_NE(text.find("under one frame"), std::string::npos) << text;
  }
  // Only what a record gives overrides the path's own settings.
  json doc = json::parse(kRound);
  doc["paths"] = json::array({json::parse(R"({"name": "pth_loop", "pause": 12})")});
  stage_file f;
  ASSERT_TRUE(parse_stage_file(doc, known_names(), &f, nullptr));
  ASSERT_EQ(f.path_records.size(), 1u);
  // pause reads 1 even when a record leaves it out, so has_pause is what tells a given value from
  // the default.
  EXPECT_TRUE(f.path_records[0].has_pause);
  EXPECT_FALSE(f.path_records[0].has_spd || f.path_records[0].has_ease);
}

TEST(StageFile, AuthoringRulesCatchRoundsThatCannotBeWon) {
  auto rules = [](const char* elements, StageRoomFacts facts) {
    json doc = json::parse(kRound);
    doc["elements"] = json::parse(elements);
    stage_file f;
    // The parse problems are thrown away and no name lookups are set, so the returned messages
    // come from check_authoring_rules alone.
    parse_stage_file(doc, {}, &f, nullptr);
    std::vector<std::string> out;
    for (const StageProblem& p : check_authoring_rules(f, facts)) out.push_back(p.message);
    return out;
  };
  StageRoomFacts plain;
  plain.pull_steps = 20;
  // Class 1 tosses 78 steps after a 20-step pull: a ZOK 60 steps later replaces the held one.
  auto lost = rules(R"([{"timestamp": 0, "row": 0, "ind": 0}, {"timestamp": 60, "row": 0, "ind": 1}])", plain);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NE(lost[0].find("would be lost"), std::string::npos);
  // 20 steps of pull plus 78 make 98, so a ZOK at 99 finds the first one already tossed.
  EXPECT_TRUE(rules(R"([{"timestamp": 0, "row": 0, "ind": 0}, {"timestamp": 99, "row": 0, "ind": 1}])", plain).empty());
  // After a class 2 ZOK the wait is shorter: 21, one step past the pull, is enough.
  EXPECT_TRUE(rules(R"([{"timestamp": 0, "row": 0, "ind": 0, "spd": 2}, {"timestamp": 21, "row": 0, "ind": 1}])", plain).empty());
  // A pause needs something that resumes it.
  auto stuck = rules(R"([{"timestamp": 0, "row": 0, "ind": 0}, {"timestamp": 200, "row": 6, "ind": 1}])", plain);
  ASSERT_EQ(stuck.size(), 1u);
  EXPECT_NE(stuck[0].find("never runs again"), std::string::npos);
  // toggle_pause on the ZOK at 100 gives the later pause something that can lift it.
  EXPECT_TRUE(rules(R"([{"timestamp": 100, "row": 0, "ind": 0, "toggle_pause": true}, {"timestamp": 200, "row": 6, "ind": 1}])", plain).empty());
  // Tower events, land ids, empty rounds.
  StageRoomFacts tower = plain;
  tower.tower_event = true;
  // The problem comes from tower_event: a lone ZOK at 0 passes in the with_platform room below.
  EXPECT_EQ(rules(R"([{"timestamp": 0, "row": 0, "ind": 0}])", tower).size(), 1u);
  EXPECT_EQ(rules(R"([{"timestamp": 0, "row": 0, "ind": 0, "land_id": 3}])", plain).size(), 1u);
  StageRoomFacts with_platform = plain;
  with_platform.land_ids = {3};
  EXPECT_TRUE(rules(R"([{"timestamp": 0, "row": 0, "ind": 0, "land_id": 3}])", with_platform).empty());
  // With no elements there is no ZOK to win with, which is a problem in a plain room.
  EXPECT_EQ(rules(R"([])", plain).size(), 1u);
}
