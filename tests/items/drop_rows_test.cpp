// Stage rows that bring items, and the checks that keep them sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "round/stage_file.h"

namespace {

std::vector<std::string> problems_of(const char* element, bool has_pipe = true) {
  nlohmann::json doc = nlohmann::json::parse(R"({"bgm": "bgm_city", "elements": []})");
  // A plain element goes in first so that the one under test sits at index 1, which is why the
  // expected texts say "element 1".
  doc["elements"].push_back(nlohmann::json::parse(R"({"timestamp": 0, "row": 0, "ind": 0})"));
  doc["elements"].push_back(nlohmann::json::parse(element));
  stage_file f;
  std::vector<StageProblem> problems;
  parse_stage_file(doc, {}, &f, &problems);
  StageRoomFacts room;
  room.has_pipe = has_pipe;
  // Problems from parsing come first and those from the authoring rules join the same list, so a
  // case can be caught at either stage. The pipe flag reaches the second stage only.
  for (const StageProblem& p : check_authoring_rules(f, room)) problems.push_back(p);
  std::vector<std::string> out;
  for (const StageProblem& p : problems) out.push_back(describe("rm_x.json", p));
  return out;
}

}  // namespace

TEST(DropRows, BadItemRowsAreNamedClearly) {
  struct Case {
    const char* element;
    bool has_pipe;
    const char* expect;  // nullptr: no problem
  };
  const Case cases[] = {
      {R"({"timestamp": 900, "row": 1, "ind": 0, "x": 400, "y": 700})", true, nullptr},
      {R"({"timestamp": 900, "row": 1, "ind": 2})", true, "element 1: row 1 has no entry 2"},
      {R"({"timestamp": 900, "row": 2, "ind": 8})", true, "element 1: row 2 has no entry 8"},
      {R"({"timestamp": 900, "row": 7, "ind": 3})", true, "element 1: row 7 has no entry 3"},
      {R"({"timestamp": 900, "row": 2, "ind": 6, "col": 5})", true, "element 1: 'col' is out of range"},
      {R"({"timestamp": 900, "row": 1, "ind": 0, "chute": true})", true,
       "element 1: 'chute' on a row-1 element: only the partner's ZOKs (row 0) come down on parachutes"},
      {R"({"timestamp": 900, "row": 2, "ind": 6, "chute": true})", true, "element 1: 'chute' on a row-2 element"},
      {R"({"timestamp": 900, "row": 0, "ind": 1, "chute": true, "fat": true})", true, nullptr},
      {R"({"timestamp": 900, "row": 0, "ind": 1, "chute": true})", false,
       "element 1: warning: a parachute in a room without a pipe drifts down to the kill line"},
      {R"({"timestamp": 900, "row": 0, "ind": 1})", false, nullptr},
      {R"({"timestamp": 900, "row": 2, "ind": 0, "path_pos": 2})", true, "element 1: 'path_pos' must lie between 0 and 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const std::vector<std::string> got = problems_of(c.element, c.has_pipe);
    if (!c.expect) {
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(got.empty()) << got.front();
      continue;
    }
    // Exactly one problem is wanted, so a row that sets off a second complaint fails too. ASSERT
    // leaves the test here because the lines below read got[0].
    ASSERT_EQ(got.size(), 1u);
    // rfind with position 0 can match at the start alone, which makes this a prefix test. The
    // expected text below may sit anywhere in the line, so the table can hold shortened messages.
    EXPECT_EQ(got[0].rfind("rm_x.json: ", 0), 0u) << got[0];
    EXPECT_NE(got[0].find(c.expect), std::string::npos) << got[0];
  }
}
