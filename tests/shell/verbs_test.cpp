/*
 * Feeds scripted verbs and raw key codes into the shared input object and checks what the
 * all-player queries, default layouts and menu prompts answer. Changes in held state take effect
 * at begin_frame, so a press needs one frame released and a second one held. The input object
 * outlives each test, so keys must be left up and scripted verbs cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "shell/game_globals.h"
#include "shell/options.h"
#include "shell/verbs.h"

namespace {

class Verbs : public ::testing::Test {
 protected:
  void SetUp() override {
    define_game_verbs(eng::input().verbs());
    eng::input().verbs().clear_scripted();
    eng::input().verbs().set_players(1);
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    // Two frames with nothing held flush both the current and the previous state, so the next test
    // sees neither a held verb nor a fresh edge.
    eng::input().begin_frame();
    eng::input().begin_frame();
  }
  // One frame in which slot 0 newly holds `verbs`.
  static void press(const std::vector<std::string>& verbs) {
    eng::input().verbs().hold_scripted(0, {});
    eng::input().begin_frame();
    eng::input().verbs().hold_scripted(0, verbs);
    eng::input().begin_frame();
  }
};

TEST_F(Verbs, AnyPressIgnoresBackAndTheDirections) {
  struct any_case {
    std::vector<std::string> held;
    bool any;
  };
  // The last case shows that back is merely skipped: held together with special it does not block
  // the press.
  for (const any_case& c : {any_case{{"back"}, false}, any_case{{"up", "down", "left", "right"}, false},
                            any_case{{"crouch"}, false}, any_case{{"jump"}, true}, any_case{{"spin"}, true},
                            any_case{{"dash"}, true}, any_case{{"start"}, true}, any_case{{"special"}, true},
                            any_case{{"back", "special"}, true}}) {
    press(c.held);
    EXPECT_EQ(input_check_pressed_all_any(), c.any) << c.held.front();
  }
}

TEST_F(Verbs, SecondSlotStartsOnItsNumpadLayout) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "shell_verbs_test";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(eng::set_save_dir(dir.string()).ok);
  const game_options defaults;  // what a missing options.ini gives
  event_apply_bindings(defaults, eng::input().verbs(), eng::save_area());
  EXPECT_EQ(eng::input().verbs().key("jump", 1), 74);     // J
  EXPECT_EQ(eng::input().verbs().key("crouch", 1), 101);  // Numpad5, the slot's down key
  EXPECT_EQ(eng::input().verbs().key("jump", 0), 90);     // Z

  eng::input().verbs().set_players(2);
  eng::input().sources().share_keyboard();
  eng::input().keyboard().code_event(74, true);
  eng::input().begin_frame();
  EXPECT_TRUE(eng::input().verbs().pressed("jump", 1));
  EXPECT_FALSE(eng::input().verbs().pressed("jump", 0));
  EXPECT_TRUE(input_check_pressed_all("jump"));
  EXPECT_TRUE(input_check_all("jump"));
  // Consuming returns false here, yet afterwards the key that is still down no longer reads as
  // held.
  EXPECT_FALSE(input_verb_consume_all("jump"));
  EXPECT_FALSE(input_check_all("jump"));
  // Key and source mode belong to the shared input object and TearDown does not restore them, so
  // both are put back here.
  eng::input().keyboard().code_event(74, false);
  eng::input().sources().set_mode(eng::SourceMode::hotswap);
  std::filesystem::remove_all(dir);
}

TEST_F(Verbs, MenuSpecialIsDashWhileTheFirstSlotIsOnTheKeyboard) {
  eng::input().sources().set_mode(eng::SourceMode::hotswap);
  // This fixes a known starting value, so the switch to dash can only come from
  // update_menu_special.
  set_menu_special(false);
  EXPECT_EQ(global.input_menu_special, "special");
  EXPECT_EQ(global.input_menu_special_glyph, "S");
  update_menu_special();
  EXPECT_EQ(global.input_menu_special, "dash");
  EXPECT_EQ(global.input_menu_special_glyph, "C");
}

TEST(KeyNames, AllHundredSeventeenWithTheirNames) {
  const auto names = build_key_names();
  EXPECT_EQ(names.size(), 117u);
  // Most samples sit on the ends of runs: 65 to 90 for letters, 112 to 135 for function keys, 96
  // to 105 for numpad digits.
  for (auto [code, name] : {std::pair{27, "Escape"}, {65, "A"}, {90, "Z"}, {48, "0"}, {112, "F1"}, {135, "F24"},
                            {96, "Numpad0"}, {105, "Numpad9"}, {189, "Underscore"}, {110, "NumpadDelete"}})
    EXPECT_EQ(names.at(code), name) << code;
  EXPECT_EQ(names.count(7), 0u);
}

}  // namespace
