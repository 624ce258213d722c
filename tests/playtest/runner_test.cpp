#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.h"
#include "tests/fixtures/fixture_kinds.h"
#include "tools/playtest/runner.h"

namespace {

struct RunResult {
  int code;
  std::vector<nlohmann::json> lines;
  std::string err;
};

RunResult run(std::vector<std::string> args, const std::string& script = "") {
  eng::rt().reset();
  eng::RoomTable::get().clear();
  std::string path;
  if (!script.empty()) {
    path = (std::filesystem::temp_directory_path() / ("playtest_script_" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(path) << script;
    args.push_back("--inputs");
    args.push_back(path);
  }
  playtest::Options o;
  std::string why;
  EXPECT_TRUE(playtest::parse_options(args, &o, &why)) << why;
  std::stringstream out, err;
  RunResult r;
  r.code = playtest::run(o, fixtures::hooks(), out, err);
  r.err = err.str();
  std::string line;
  while (std::getline(out, line)) r.lines.push_back(nlohmann::json::parse(line));
  if (!path.empty()) std::filesystem::remove(path);
  return r;
}

}  // namespace

TEST(Runner, PrintsARoomLineAtTheStartAndAtEachChangeAndAnEndLine) {
  // Walk right across the test room: the walker leaves it for rm_test_b.
  RunResult r = run({"--room", "rm_test"}, "0 0 right\n400 0\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_GE(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0]["event"], "room");
  EXPECT_EQ(r.lines[0]["frame"], 0);
  EXPECT_EQ(r.lines[0]["room"], "rm_test");
  EXPECT_EQ(r.lines[1]["event"], "room");
  EXPECT_EQ(r.lines[1]["room"], "rm_test_b");
  // 1920 px at 8 px a frame from x=200: the walker reaches the edge on frame 215.
  EXPECT_EQ(r.lines[1]["frame"], 215);
  EXPECT_EQ(r.lines.back()["event"], "end");
  EXPECT_EQ(r.lines.back()["frame"], 460);  // the script's last frame plus a second
  EXPECT_TRUE(r.lines.back().contains("steps_per_second"));
}

TEST(Runner, UntilRoomChangeStopsThereAndTheSameSeedReplaysExactly) {
  const std::string script = "0 0 right\n50 0 right jump\n51 0 right\n";
  RunResult a = run({"--room", "rm_test", "--until", "room-change", "--seed", "5"}, script);
  RunResult b = run({"--room", "rm_test", "--until", "room-change", "--seed", "5"}, script);
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.lines.back()["frame"], 215);
  EXPECT_EQ(a.lines.back()["until_reached"], true);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    for (const char* timing : {"steps_per_second", "first_frame_ms"}) {  // wall-clock figures
      a.lines[i].erase(timing);
      b.lines[i].erase(timing);
    }
    EXPECT_EQ(a.lines[i], b.lines[i]);
  }
}

TEST(Runner, ChainedScriptsEachTakeOverAtARoomChangeCountingFromThere) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string first = (dir / ("playtest_chain_a_" + std::to_string(::getpid()) + ".txt")).string();
  const std::string second = (dir / ("playtest_chain_b_" + std::to_string(::getpid()) + ".txt")).string();
  // The first script walks out of rm_test (frame 215); its jump at 300 must never be played.
  std::ofstream(first) << "0 0 right\n300 0 jump\n";
  // The second stands still, then jumps 10 frames after rm_test_b begins.
  std::ofstream(second) << "0 0\n10 0 jump\n11 0\n";
  RunResult r = run({"--room", "rm_test", "--frames", "320", "--trace", "fx_walker", "--inputs", first + "," + second});
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  ASSERT_EQ(r.code, 0) << r.err;
  auto walker_at = [&](int frame) {
    for (const auto& l : r.lines)
      if (l["event"] == "trace" && l["frame"] == frame && !l["instances"].empty()) return l["instances"][0];
    return nlohmann::json();
  };
  ASSERT_FALSE(walker_at(220).is_null());
  EXPECT_EQ(walker_at(220)["state"], "idle");  // the first script's "right" is over
  EXPECT_EQ(walker_at(225)["state"], "idle");
  EXPECT_EQ(walker_at(227)["state"], "air");   // frame 10 of the second script
  EXPECT_EQ(walker_at(302)["state"], "idle");  // the first script's late jump is gone
}

TEST(Runner, ScriptsNamedForARoomPlayWhenItIsEnteredAndTheStarOneElsewhere) {
  const auto dir = std::filesystem::temp_directory_path();
  auto file = [&](const char* name, const char* text) {
    const std::string p = (dir / (std::string(name) + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(p) << text;
    return p;
  };
  const std::string walk = file("playtest_named_walk_", "0 0 right\n");
  const std::string hop = file("playtest_named_hop_", "0 0\n10 0 jump\n11 0\n");
  const std::string idle = file("playtest_named_idle_", "0 0\n");
  auto walker_at = [](const RunResult& r, int frame) {
    for (const auto& l : r.lines)
      if (l["event"] == "trace" && l["frame"] == frame && !l["instances"].empty()) return l["instances"][0];
    return nlohmann::json();
  };
  // Given out of order: the room names pick them, rm_test_b's hop starts at its own first frame.
  RunResult r = run({"--room", "rm_test", "--frames", "240", "--trace", "fx_walker", "--inputs",
                     "rm_test_b=" + hop + ",*=" + idle + ",rm_test=" + walk});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<nlohmann::json> rooms;
  for (const auto& l : r.lines)
    if (l["event"] == "room") rooms.push_back(l);
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[1]["room"], "rm_test_b");
  EXPECT_EQ(rooms[1]["frame"], 215);
  EXPECT_EQ(walker_at(r, 225)["state"], "idle");
  EXPECT_EQ(walker_at(r, 227)["state"], "air");
  // With no script of its own the first room plays the star one: the walker stays put.
  RunResult still = run({"--room", "rm_test", "--frames", "240", "--inputs", "rm_test_b=" + hop + ",*=" + idle});
  ASSERT_EQ(still.code, 0) << still.err;
  EXPECT_EQ(still.lines.size(), 2u);  // the room line and the end line: no room change
  // Named and plain scripts do not mix.
  RunResult mixed = run({"--room", "rm_test", "--inputs", "rm_test=" + walk + "," + idle});
  EXPECT_EQ(mixed.code, 2);
  EXPECT_NE(mixed.err.find("ROOM=FILE"), std::string::npos);
  for (const std::string& p : {walk, hop, idle}) std::filesystem::remove(p);
}

TEST(Runner, TraceShowsExposedFieldsEveryFrame) {
  RunResult r = run({"--room", "rm_test", "--frames", "3", "--trace", "fx_walker"}, "0 0 jump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 5u);  // room, 3 traces, end
  const auto& t = r.lines[1];
  EXPECT_EQ(t["event"], "trace");
  EXPECT_EQ(t["frame"], 1);
  ASSERT_EQ(t["instances"].size(), 1u);
  EXPECT_EQ(t["instances"][0]["kind"], "fx_walker");
  EXPECT_EQ(t["instances"][0]["state"], "air");
  EXPECT_LT(t["instances"][0]["vspd"].get<double>(), 0);
}

TEST(Runner, MissingFilesAndUnknownNamesExitWithTwoAndAReason) {
  EXPECT_EQ(run({"--room", "rm_nowhere"}).code, 2);
  EXPECT_EQ(run({"--room", "rm_test", "--trace", "nonesuch"}).code, 2);
  EXPECT_EQ(run({"--room", "rm_test", "--save-dir", "/nonexistent/dir"}).code, 2);
  RunResult r = run({"--room", "rm_test", "--inputs", "/nonexistent/script.txt"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("/nonexistent/script.txt"), std::string::npos);
  RunResult bad = run({"--room", "rm_test"}, "0 0 fly\n");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("unknown verb 'fly'"), std::string::npos);
}
