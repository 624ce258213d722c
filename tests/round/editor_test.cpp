// The stage editor driven by keys and the mouse as a developer uses it: placing, choosing,
// moving and deleting elements, typed answers, and the file it saves read back by the loader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/path/path.h"
#include "round/editor.h"
#include "round/stage_file.h"
#include "round/stage_write.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

// Drives one editor by hand: events go to the engine's keyboard and mouse, and the editor's step
// is called directly instead of through the frame loop. A test fills the global element list,
// presses keys or clicks, then reads back the list and the editor's choice. Set-up leaves the
// editor open over a view at (0, 0), so a click in the room has the same coordinates as the spot
// it hits. The StageWrite tests need no editor and check the written JSON against the loader, and
// the rule for save names.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    eng::KindRegistry::get().finalize();
    eng::rt().reset();
    global = game_globals{};
    // Must follow the global reset and come before F1, since without it the editor does not open.
    global.debug = true;
    // The path database outlives a test, so the path is added once. Its first point, (200, 300),
    // is where an element given this path is put.
    if (eng::path_find("pth_editor") == eng::kNone)
      eng::PathDB::get().add(eng::PathDef{"pth_editor", false, false, 4, {{200, 300, 100}, {600, 300, 100}}});
    const int cam = eng::view_camera(0);
    eng::camera_set_view_pos(cam, 0, 0);
    eng::camera_set_view_size(cam, 1408, 1080);
    ed = eng::rt().create_depth<editor>(0, 0, 0);
    // F1 toggles: this press opens the editor, and another would close it.
    key(eng::vk::f1);
  }
  void TearDown() override { eng::rt().reset(); }

  // One frame of the editor with these inputs down, let go again afterwards.
  void frame() {
    // Events have to be sent before this call. Both devices begin their frame first and the editor
    // steps last, so it reads the new state.
    eng::input().keyboard().begin_frame();
    eng::input().mouse().begin_frame();
    ed->on_step();
  }
  // Takes two frames, one with the key down and one after its release, so the same key can be
  // pressed afresh next time. The modifier goes down first and comes up last, so it is held when
  // the key arrives.
  void key(int vk, int with = 0) {
    if (with) eng::input().keyboard().code_event(with, true);
    eng::input().keyboard().code_event(vk, true);
    frame();
    eng::input().keyboard().code_event(vk, false);
    if (with) eng::input().keyboard().code_event(with, false);
    frame();
  }
  // Spells text as key codes: 'p' becomes 'P', an underscore is shift with the minus key, and
  // digits pass as they are. The closing Enter gives the answer, so a question must be open
  // beforehand.
  void type(const std::string& text) {
    constexpr int minus = 189, period = 190;
    for (char c : text) {
      if (c == '_') key(minus, eng::vk::lshift);
      else if (c == '.') key(period);
      else key(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    key(eng::vk::enter);
  }
  // The pointer stays where it clicked, and later key presses see it there. Fractions of a pixel
  // are cut off.
  void click(double x, double y, eng::MouseButton b = eng::MouseButton::left, int with = 0) {
    eng::input().mouse().motion_event(static_cast<int>(x), static_cast<int>(y));
    if (with) eng::input().keyboard().code_event(with, true);
    eng::input().mouse().button_event(b, true);
    frame();
    eng::input().mouse().button_event(b, false);
    if (with) eng::input().keyboard().code_event(with, false);
    frame();
  }
  static stage_element element(int row, int ind, double cx, int64_t t) {
    stage_element e;
    e.row = row, e.ind = ind, e.cx = cx, e.timestamp = t;
    return e;
  }
  editor* ed = nullptr;
};

TEST_F(Editor, WithoutTheDebugSettingNothingOpensAndNoKeyActs) {
  key(eng::vk::f1);  // closed again
  global.debug = false;
  global.elements = {element(0, 0, 1460, 60)};
  key(eng::vk::f1);
  EXPECT_FALSE(ed->edit_mode);
  // A cell is chosen directly, so the click would place an element if the editor acted; the count
  // staying at 1 shows that it does not.
  ed->selected_row = 0, ed->selected_index = 1;
  click(1500, 300);
  key('V');
  EXPECT_EQ(global.elements.size(), 1u);
  EXPECT_FALSE(ed->view_all);
}

TEST_F(Editor, AClickOnTheTimelinePlacesTheChosenCellSnappedOrOnlyClearsTheChoice) {
  global.elements = {element(0, 0, 1460, 60)};
  // This is an index into the element list; -4 means that none is chosen.
  ed->element_selected = 0;
  click(1700, 500);  // no cell chosen: only the choice goes
  EXPECT_EQ(ed->element_selected, -4);
  EXPECT_EQ(global.elements.size(), 1u);

  ed->selected_row = 0, ed->selected_index = 2;  // the purple ZOK cell
  struct Case {
    double x, y;
    int with;
    double cx;
    int64_t t;
  };
  // Times land on multiples of 60, or of 30 with shift: 500 / 60 rounds to 8, giving 480, and 500
  // / 30 rounds to 17, giving 510. Clicks at x 1420 and 1900 are held to 1460 and 1800.
  for (const Case& c : {Case{1707, 500, 0, 1700, 480}, Case{1900, 500, 0, 1800, 480}, Case{1420, 14, 0, 1460, 0},
                        Case{1603, 500, eng::vk::lshift, 1600, 510}}) {
    click(c.x, c.y, eng::MouseButton::left, c.with);
    // A placed element goes to the end of the list, so the last one is the one just clicked.
    const stage_element& e = global.elements.back();
    EXPECT_EQ(e.cx, c.cx) << c.x;
    EXPECT_EQ(e.timestamp, c.t) << c.y;
    EXPECT_EQ(e.row, 0);
    EXPECT_EQ(e.ind, 2);
    EXPECT_EQ(e.spd, 1);
  }
  EXPECT_EQ(global.elements.size(), 5u);
}

TEST_F(Editor, AChosenElementMovesByKeysAndByAClickInTheRoomUnlessItRidesAPath) {
  global.elements = {element(3, 1, 1500, 600)};
  // Here an element stands at x = cx and y = timestamp, so the click has to match both.
  click(1500, 600);  // choose it on the timeline
  ASSERT_EQ(ed->element_selected, 0);
  // Down adds 60 to the time, and right with shift adds 40 to cx.
  key(eng::vk::down);
  key(eng::vk::right, eng::vk::lshift);
  EXPECT_EQ(global.elements[0].timestamp, 660);
  EXPECT_EQ(global.elements[0].cx, 1540);
  eng::input().mouse().motion_event(700, 700);
  key('X');
  EXPECT_EQ(global.elements[0].facing, -1);

  // Rounding is to the nearest line: 330 / 32 gives 10, so 320, and 410 / 32 gives 13, so 416.
  click(330, 410);  // the room: snapped to the 32-px grid at the view's origin
  EXPECT_EQ(global.elements[0].x, 320);
  EXPECT_EQ(global.elements[0].y, 416);

  key('P');
  type("pth_editor");
  EXPECT_EQ(global.elements[0].mypath, "pth_editor");
  EXPECT_EQ(global.elements[0].x, 200) << "put at the path's start";
  EXPECT_EQ(global.elements[0].y, 300);
  click(900, 900);
  EXPECT_EQ(global.elements[0].x, 200) << "a room click does not move an element on a path";
  // An unknown name clears the path instead of leaving the earlier one in place.
  key('P');
  type("no_such_path");
  EXPECT_TRUE(global.elements[0].mypath.empty());
}

TEST_F(Editor, HoldingTheRightButtonDeletesEveryElementItCrosses) {
  global.elements = {element(0, 0, 1460, 100), element(0, 1, 1460, 300), element(0, 2, 1700, 300),
                     element(0, 3, 1460, 500)};
  // Deletions shift the list under this index: once the first two are gone, the chosen element
  // sits at 1. The choice must not end up on another element.
  ed->element_selected = 3;
  // Sent once and released after the loop, so the button counts as held in every frame of the
  // sweep. The pointer passes y 100, 300 and 500 at x 1460 and misses the element at 1700.
  eng::input().mouse().button_event(eng::MouseButton::right, true);
  for (int y = 80; y <= 520; y += 20) {
    eng::input().mouse().motion_event(1460, y);
    frame();
  }
  eng::input().mouse().button_event(eng::MouseButton::right, false);
  frame();
  ASSERT_EQ(global.elements.size(), 1u);
  EXPECT_EQ(global.elements[0].cx, 1700);
  EXPECT_EQ(ed->element_selected, -4) << "the chosen one went too";
}

TEST_F(Editor, TypedAnswersEditTheChosenElementAndEscapeLeavesItAlone) {
  global.elements = {element(5, 1, 1460, 60)};
  click(1460, 60);
  key('T');
  // The answer is in seconds and is stored in steps: 12.5 x 60 = 750.
  type("12.5");
  EXPECT_EQ(global.elements[0].timestamp, 750);
  key(eng::vk::space);
  type("4");
  EXPECT_EQ(global.elements[0].length, 4);
  key(eng::vk::space);
  key('9');
  key(eng::vk::escape);
  EXPECT_EQ(global.elements[0].length, 4) << "a cancelled question changes nothing";
  EXPECT_FALSE(ed->prompt.open());
  key('V');
  EXPECT_TRUE(ed->view_all) << "keys act again once the question is gone";
}

TEST(StageWrite, ASavedStageReadsBackAsTheSameElements) {
  // Each element sets a different group of fields, so one lost in writing or reading shows up in
  // the checks below.
  std::vector<stage_element> els(3);
  els[0].row = 0, els[0].ind = 3, els[0].spd = 2, els[0].timestamp = 120, els[0].x = 64, els[0].cx = 1480;
  els[0].wings = true, els[0].land_id = 1;
  els[1].row = 3, els[1].ind = 2, els[1].facing = -1, els[1].timestamp = 300, els[1].mypath = "pth_a", els[1].path_pos = 0.5;
  els[2].row = 2, els[2].ind = 6, els[2].col = 3, els[2].has_col = true, els[2].timestamp = 360;
  const nlohmann::json doc = stage_file_json("bgm_city", "ACT I", false, "wizard", nlohmann::json::array(), els);
  stage_file back;
  std::vector<StageProblem> problems;
  // The JSON goes through text and back, so the loader gets what a saved file would hold.
  ASSERT_TRUE(parse_stage_file(nlohmann::json::parse(doc.dump(2)), {}, &back, &problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(back.stage_event, "wizard");
  ASSERT_EQ(back.elements.size(), 3u);
  EXPECT_EQ(back.elements[0].spd, 2);
  EXPECT_TRUE(back.elements[0].wings);
  EXPECT_EQ(back.elements[0].land_id, 1);
  EXPECT_EQ(back.elements[1].facing, -1);
  EXPECT_EQ(back.elements[1].mypath, "pth_a");
  EXPECT_EQ(back.elements[1].path_pos, 0.5);
  EXPECT_EQ(back.elements[2].col, 3);
  // With no stage event the number -4 is written, not an empty string.
  EXPECT_EQ(stage_file_json("", "", false, "", nullptr, {})["stage_event"], -4);
}

TEST(StageWrite, TheSaveNameKeepsToOnePlainFileInTheSaveFolder) {
  // Slashes, spaces and leading dots are dropped, not replaced, and an ending already typed is not
  // doubled. When nothing is left the result is empty, not a bare ".json".
  const std::pair<const char*, const char*> cases[] = {
      {"rm_round_8", "rm_round_8.json"}, {"rm_round_8.json", "rm_round_8.json"}, {"../../etc/passwd", "etcpasswd.json"},
      {"/tmp/x", "tmpx.json"},           {"", ""},                               {"..", ""},
      {"a b", "ab.json"}};
  for (const auto& [typed, want] : cases) EXPECT_EQ(stage_save_name(typed), want) << typed;
}

TEST_F(Editor, EnterSavesTheStageUnderTheTypedNameInTheSaveFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "editor_save_test";
  // A file left by an earlier run would let the test pass without a save, so the folder is emptied
  // first.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(eng::set_save_dir(dir.string()).ok);
  global.elements = {element(0, 1, 1460, 60)};
  global.act_name = "ACT X";
  key(eng::vk::enter);
  ASSERT_TRUE(ed->prompt.open());
  // The question may open with a suggested name, so it is rubbed out first; twenty presses must
  // cover its length.
  for (int i = 0; i < 20; ++i) key(eng::vk::backspace);
  type("my_stage");
  // Reading through the save area shows that the file went to the save folder.
  auto read = eng::save_area().read_json("my_stage.json");
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(read.value["name"], "ACT X");
  ASSERT_EQ(read.value["elements"].size(), 1u);
  EXPECT_EQ(read.value["elements"][0]["ind"], 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
