/*
 * Checks menus and menu pages by scripting verb presses for two player slots and reading back the
 * selected row and the rows confirmed. The fixture registers kinds and verbs, then enters a small
 * room before a test creates its menu, so creation has a runtime and a layer to use. Presses go
 * through press(), after which the test calls the menu's input event or menu_move itself; the
 * animation test steps whole frames instead. The input and the runtime are shared by the process,
 * so setup and teardown both clear them. The label test needs neither and works on a local
 * settings record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "frontend/menu.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/verbs.h"

namespace {

// One frame's presses: the verbs slot 0 and slot 1 newly press.
struct presses {
  std::vector<std::string> slot0, slot1;
};

class Menus : public ::testing::Test {
 protected:
  // Also called by hand for each row of the table test, so it must stand being run many times
  // within one test.
  void SetUp() override {
    register_game_kinds();
    define_game_verbs(eng::input().verbs());
    eng::input().verbs().clear_scripted();
    eng::input().verbs().set_players(2);
    // The room table outlives a test and a repeated setup, so the room is added once and found
    // again afterwards.
    if (eng::RoomTable::get().find("rm_menu_test") == eng::kNone) {
      eng::RoomDef def;
      def.name = "rm_menu_test";
      def.layers = {eng::LayerDef{"Instances", 0}};
      eng::RoomTable::get().add(def);
    }
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_menu_test"));
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    // Two frames with nothing scripted: the first takes in the release, the second leaves no
    // change from the frame before for the next test to see.
    eng::input().begin_frame();
    eng::input().begin_frame();
    eng::rt().reset();
  }
  // Makes the given verbs newly pressed in the current frame. The empty frame in between is what
  // makes it a press: without it, "down" in two successive calls would be one long hold, and the
  // case that moves from row 0 to row 2 would stop at 1.
  static void press(const presses& p) {
    eng::input().verbs().hold_scripted(0, {});
    eng::input().verbs().hold_scripted(1, {});
    eng::input().begin_frame();
    eng::input().verbs().hold_scripted(0, p.slot0);
    eng::input().verbs().hold_scripted(1, p.slot1);
    eng::input().begin_frame();
  }
  // Each row's event appends its own index to the caller's vector through the pointer, so the
  // vector must live as long as a row can still be confirmed.
  menu* make_menu(int rows, std::vector<int>* confirmed) {
    auto* m = static_cast<menu*>(eng::rt().create(eng::kind_id<menu>(), 0, 0, eng::rt().layer_id("Instances")));
    for (int i = 0; i < rows; ++i) {
      m->options.push_back("ROW " + std::to_string(i));
      m->options_event.push_back([confirmed, i] { confirmed->push_back(i); });
    }
    return m;
  }
};

TEST_F(Menus, PopsInOnTheTwelfthStepAndKeepsTheBoxAnimatingWhileOff) {
  std::vector<int> confirmed;
  menu* m = make_menu(3, &confirmed);
  m->deac = true;
  // The check comes before the step, so ready is still false after eleven steps and true after the
  // twelfth.
  for (int step = 1; step <= 12; ++step) {
    EXPECT_FALSE(m->ready) << "step " << step;
    eng::rt().step_frame();
  }
  EXPECT_TRUE(m->ready);
  EXPECT_EQ(m->frame, 4);
  m->bar_shake = 1;
  for (int step = 0; step < 15; ++step) eng::rt().step_frame();
  EXPECT_NEAR(m->bar_shake, 0, 1e-9);
}

TEST_F(Menus, RowRulesForBothSlots) {
  struct rule_case {
    const char* what;
    int rows, start;
    bool deac;
    std::vector<presses> frames;
    int selected;
    std::vector<int> confirmed;
  };
  // Unlike the pages below, a menu stops at its ends. Both slots are read together: down on one
  // and up on the other leave row 1 selected. The move comes before the confirm, so down and jump
  // from row 0 give row 1 and the event of row 1.
  const std::vector<rule_case> cases = {
      {"down moves", 3, 0, false, {{{"down"}, {}}}, 1, {}},
      {"no wrap at the bottom", 3, 2, false, {{{"down"}, {}}}, 2, {}},
      {"no wrap at the top", 3, 0, false, {{{"up"}, {}}}, 0, {}},
      {"the second slot moves", 3, 0, false, {{{}, {"down"}}, {{}, {"down"}}}, 2, {}},
      {"up and down cancel", 3, 1, false, {{{"down"}, {"up"}}, {}}, 1, {}},
      {"jump of slot 0 confirms", 3, 1, false, {{{"jump"}, {}}}, 1, {1}},
      {"jump of slot 1 confirms", 3, 2, false, {{{}, {"jump"}}}, 2, {2}},
      {"a move and a confirm confirm the new row", 4, 0, false, {{{"down", "jump"}, {}}}, 1, {1}},
      {"one press of both slots confirms once", 3, 0, false, {{{"jump"}, {"jump"}}}, 0, {0}},
      {"input off", 3, 0, true, {{{"down", "jump"}, {"jump"}}}, 0, {}},
  };
  for (const rule_case& c : cases) {
    // A fresh room for every case, so no menu or press of the case before takes part.
    SetUp();
    std::vector<int> confirmed;
    menu* m = make_menu(c.rows, &confirmed);
    m->selected = c.start;
    m->deac = c.deac;
    for (const presses& p : c.frames) {
      press(p);
      // Read before the input event, which uses the press up; afterwards there would be no telling
      // whether jump had been pressed.
      const bool jumped = input_check_pressed_all("jump");
      m->event_menu_input();
      if (jumped && !c.deac) EXPECT_FALSE(input_check_pressed_all("jump")) << c.what << ": jump consumed for both";
    }
    EXPECT_EQ(m->selected, c.selected) << c.what;
    EXPECT_EQ(confirmed, c.confirmed) << c.what;
  }
}

TEST_F(Menus, PagesWrapRoundAndConfirmTheirRow) {
  struct page_case {
    int start;
    presses p;
    int selected;
    int confirmed;
  };
  // With three rows, down from 2 gives 0 and up from 0 gives 2. In the last case the wrap comes
  // first, so jump runs the function of row 0, not of row 2.
  for (const page_case& c : {page_case{2, {{"down"}, {}}, 0, -1}, page_case{0, {{}, {"up"}}, 2, -1},
                             page_case{1, {{}, {"jump"}}, 1, 1}, page_case{2, {{"down", "jump"}, {}}, 0, 0}}) {
    // -1 stands for no function having run, since the functions store 0 to 2.
    int confirmed = -1;
    menu_page page{"remap", {"A", "B", "C"}, {}};
    for (int i = 0; i < 3; ++i) page.functions.push_back([&confirmed, i] { confirmed = i; });
    int selected = c.start;
    press(c.p);
    menu_move(page, selected);
    EXPECT_EQ(selected, c.selected) << "from " << c.start;
    EXPECT_EQ(confirmed, c.confirmed) << "from " << c.start;
    EXPECT_FALSE(input_check_pressed_all("jump"));
  }
}

TEST_F(Menus, LiveLabelsShowTheSettings) {
  game_globals g;
  g.resolution = 0;
  g.colorblind = true;
  g.master_vol = 0.7;
  g.sfx_vol = 0.3;
  g.deadzone = 2;
  g.voice_clips = false;
  struct label_case {
    std::string label, shown;
    double factor;
  };
  // Several factors are a width divided by the length of the shown text: "RESOLUTION: 1920X1080"
  // has 21 characters, hence 13/21, and "FULLSCREEN: OFF" has 15, hence 12.5/15. Others are fixed,
  // such as 0.83 for the master volume. A label with no setting behind it is shown unchanged.
  for (const label_case& c : {
           label_case{"RESOLUTION", "RESOLUTION: 1920X1080", 13.0 / 21},
           label_case{"FULLSCREEN", "FULLSCREEN: OFF", 12.5 / 15},
           label_case{"COLORBLIND", "COLORBLIND: ON", 13.0 / 14},
           label_case{"MASTER", "MASTER VOL: 70%", 0.83},
           label_case{"SFX", "SFX VOL: 30%", 1},
           label_case{"VOICE", "VOICE CLIPS: OFF", 13.0 / 16},
           label_case{"PAD DEADZONE", "PAD DEADZONE: HIGH", 13.0 / 18},
           label_case{"RESET PAD DEFAULT", "RESET PAD DEFAULT", 0.75},
           label_case{"CAMPAIGN", "CAMPAIGN", 1},
       }) {
    const menu_shown s = menu_label_shown(c.label, g, false);
    EXPECT_EQ(s.text, c.shown);
    EXPECT_DOUBLE_EQ(s.factor, c.factor) << c.label;
  }
}

}  // namespace
