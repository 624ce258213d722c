/*
 * Checks the way from the title into a game: the beat count, the save point behind CONTINUE, the
 * route between rooms, the new-game menu and the character select. The beat count is a plain
 * function, while the save point and route are worked out from `global`. The menus are made as
 * objects in a bare test room and driven by scripted verbs or by calling a row's event. The next
 * room is then read from the transition they start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "frontend/charselect.h"
#include "frontend/pass_room.h"
#include "frontend/save_point.h"
#include "frontend/title.h"
#include "frontend/title_menus.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/mixer.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

// Being in the room table matters to the save-point test, where a campaign room that is not
// registered must be refused. Adding rm_round_4 to the list in SetUp would break that case.
void add_room(const char* name) {
  if (eng::RoomTable::get().find(name) != eng::kNone) return;
  eng::RoomDef def;
  def.name = name;
  def.layers = {eng::LayerDef{"Transition", -10000}, eng::LayerDef{"Instances", 0}};
  eng::RoomTable::get().add(def);
}

// The expected count is the number of whole 0.6 s beats in the position, plus one: 1.9 s holds
// three, so 4, and 19.5 s holds 32, so 33. A beat is due whenever the count changes, downward too,
// which is how a loop is noticed.
TEST(TitleBeat, CountsBeatsFromTheSongAndFallsBackWithItsLoop) {
  struct beat_case {
    int beats;
    double position;
    int after;
    bool due;
  };
  for (const beat_case& c : {
           beat_case{0, 0.0, 1, true},     // the song's first step is a beat
           beat_case{1, 0.59, 1, false},
           beat_case{1, 0.6, 2, true},
           beat_case{2, 1.9, 4, true},     // a long frame fires once and catches up
           beat_case{33, 19.3, 33, false},
           beat_case{33, 0.1, 1, true},    // looped back to the start: the beat fires at once
           beat_case{40, 19.5, 33, true},  // looped to the loop start at 19.2 s
       }) {
    bool due = false;
    EXPECT_EQ(title_beat_step(c.beats, c.position, &due), c.after) << c.beats << " at " << c.position;
    EXPECT_EQ(due, c.due) << c.beats << " at " << c.position;
  }
}

// SetUp clears the save and the runtime but leaves `global.bside`, `next_room` and the chosen
// heroes alone. A test that changes the side must set it back itself, and one that needs the
// others must set them.
class FrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    define_game_verbs(eng::input().verbs());
    eng::input().verbs().clear_scripted();
    for (const char* r : {"rm_front_test", "rm_round_1", "rm_round_b1", "rm_round_2", "rm_tutorial_1",
                          "rm_cutscene_opening", "rm_title", "rm_charselect"})
      add_room(r);
    build_campaign_tables(global);
    global.save = save_data{};
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_front_test"));
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    eng::input().begin_frame();
    eng::input().begin_frame();
    eng::rt().reset();
    // Put back here because tests change them and SetUp does not touch them.
    global.players = 1;
    global.voice_clips = true;
  }
  // The empty input frame comes first and is not stepped, so the verbs count as a new press even
  // right after another one. A press therefore costs the objects one step.
  static void press(int slot, const std::vector<std::string>& verbs) {
    eng::input().verbs().hold_scripted(0, {});
    eng::input().verbs().hold_scripted(1, {});
    eng::input().begin_frame();
    eng::input().verbs().hold_scripted(slot, verbs);
    eng::input().begin_frame();
    eng::rt().step_frame();
  }
  static void idle(int steps) {
    eng::input().verbs().hold_scripted(0, {});
    eng::input().verbs().hold_scripted(1, {});
    for (int i = 0; i < steps; ++i) {
      eng::input().begin_frame();
      eng::rt().step_frame();
    }
  }
  // Tests must set the heroes, the player count and `next_room` before this call, since the select
  // reads its starting state when it is made.
  static charselect* make_select() {
    return static_cast<charselect*>(
        eng::rt().create(eng::kind_id<charselect>(), 0, 0, eng::rt().layer_id("Instances")));
  }
};

TEST_F(FrontEnd, ASavePointIsTrustedOnlyWhenItsRoomAndDollarsAre) {
  struct save_case {
    const char* what;
    std::optional<std::string> room;
    double dollars;
    std::string continues;
  };
  for (const save_case& c : {
           save_case{"a round of the side", "rm_round_2", 40, "rm_round_2"},
           save_case{"a cutscene", "rm_cutscene_opening", 0, "rm_cutscene_opening"},
           save_case{"nothing saved", std::nullopt, 0, ""},
           save_case{"an empty name", "", 0, ""},
           save_case{"a room no table names", "rm_title", 0, ""},
           save_case{"a campaign room not built yet", "rm_round_4", 0, ""},
           save_case{"dollars below zero", "rm_round_2", -1, ""},
           save_case{"dollars past the limit", "rm_round_2", dollars_limit + 1, ""},
           save_case{"dollars at the limit", "rm_round_2", dollars_limit, "rm_round_2"},
       }) {
    // Each case is written to one side and asked of both, so a lookup that mixed up the sides
    // would fail on the other side's empty answer.
    for (bool bside : {false, true}) {
      // Clears what the pass before wrote to the other side.
      global.save = save_data{};
      (bside ? global.save.last_room_B : global.save.last_room_A) = c.room;
      (bside ? global.save.dollars_B : global.save.dollars_A) = c.dollars;
      EXPECT_EQ(title_save_point(global, bside), c.continues) << c.what << (bside ? " (B)" : " (A)");
      EXPECT_EQ(title_save_point(global, !bside), "") << c.what << ": the other side has nothing";
    }
  }
}

TEST_F(FrontEnd, StandInRoomsLeadOnAlongTheRoute) {
  struct route_case {
    std::string room;
    bool bside, beaten_A;
    std::string target;
  };
  // The opening's target depends on both flags: on side A a beaten campaign leads to the question
  // about the tutorial, while side B goes straight to its first round.
  for (const route_case& c : {
           route_case{"rm_cutscene_opening", false, false, "rm_tutorial_1"},
           route_case{"rm_cutscene_opening", false, true, "rm_tutorial_ask"},
           route_case{"rm_cutscene_opening", true, true, "rm_round_b1"},
           route_case{"rm_tutorial_ask", false, true, "rm_round_1"},
           route_case{"rm_tutorial_ask", true, true, "rm_round_b1"},
           route_case{"rm_tutorial_3", false, false, "rm_tutorial_4"},
           route_case{"rm_tutorial_7", false, false, "rm_round_1"},
           route_case{"rm_results", false, false, "rm_title"},
       }) {
    global.bside = c.bside;
    global.save.campaign_beat_A = c.beaten_A;
    EXPECT_EQ(pass_room_target(global, c.room), c.target) << c.room;
  }
  // SetUp does not reset the side, so it is put back for the tests that follow.
  global.bside = false;
}

TEST_F(FrontEnd, CharacterSelectStartsOnTheFirstPlayersHeroAndOnlyHeConfirms) {
  // The first player starts as hero 1, so the highlight must start there and not on the default 0.
  global.player_character = {1, 0};
  charselect* c = make_select();
  EXPECT_EQ(c->selected, 1);
  press(1, {"left"});
  EXPECT_EQ(c->selected, 0) << "the second player moves the highlight";
  press(0, {"left"});
  EXPECT_EQ(c->selected, 0) << "no wrap";
  // With one player the input layer reads both slots as his; a second slot of its own must not confirm.
  eng::input().verbs().set_players(2);
  press(1, {"jump"});
  // Back to one player before the next press, so that slot 0 confirms under the normal reading of
  // the input.
  eng::input().verbs().set_players(1);
  EXPECT_FALSE(c->deac) << "the second player's jump does not confirm";
  press(0, {"jump"});
  EXPECT_TRUE(c->deac);
  EXPECT_EQ(global.player_character[0], 0);
  // It was 0 from the start, so both players now hold hero 0: the choice does not swap the other
  // hero in.
  EXPECT_EQ(global.player_character[1], 0) << "the second hero is left as it was";
  press(0, {"right"});
  EXPECT_EQ(c->selected, 0) << "nothing moves after the choice";
}

TEST_F(FrontEnd, CharacterSelectLeavesOneHundredStepsAfterTheChoiceWithVoicesAsTheOptionSays) {
  for (bool voices : {true, false}) {
    SetUp();
    global.voice_clips = voices;
    global.player_character = {0, 1};
    global.next_room = "rm_round_2";
    // The voices are registered by hand, since no sound bank is loaded here. The second pass finds
    // them already there and adds nothing.
    for (const char* v : {"voice_rivold_alright", "voice_durodod_umok_short"})
      if (eng::audio().find_sound(v) == eng::kNone) eng::audio().add_sound(v);
    make_select();
    press(0, {"jump"});
    // With the press's own step this makes 20, the step at which the voices' slot fires.
    idle(19);
    EXPECT_EQ(eng::rt().count<sound_delay>(), voices ? 1 : 0) << "the other hero's grumble, voices " << voices;
    // The leaving slot is armed by the voices' slot in the same step: it waits one step less.
    idle(78);
    // Now 98 steps have passed, counting the press's own, and the wipe must not have begun; the
    // next one starts it.
    EXPECT_FALSE(eng::rt().exists<transition_triangles>());
    idle(1);
    ASSERT_TRUE(eng::rt().exists<transition_triangles>());
    EXPECT_EQ(eng::rt().first<transition_triangles>()->myRoom, "rm_round_2");
  }
}

TEST_F(FrontEnd, NewGameClearsOnlyItsSideAndContinueReadsItsSide) {
  for (bool bside : {false, true}) {
    SetUp();
    global.bside = bside;
    global.save.last_room_A = "rm_round_2";
    global.save.dollars_A = 40;
    global.save.deaths_A = 3;
    global.save.last_room_B = "rm_round_b1";
    global.save.dollars_B = 15;
    global.save.deaths_B = 5;
    // Kept because the second SetUp wipes the save. New game then starts from the same filled
    // record as continue did.
    const save_data before = global.save;
    auto* m = static_cast<title_newgame*>(
        eng::rt().create(eng::kind_id<title_newgame>(), 0, 0, eng::rt().layer_id("Instances")));
    EXPECT_EQ(m->selected, 1) << "CONTINUE is highlighted";
    // The row's event is called directly, without input or a step, so its effects must be there as
    // soon as it returns.
    m->options_event[1]();
    ASSERT_TRUE(eng::rt().exists<transition_triangles>());
    EXPECT_EQ(eng::rt().first<transition_triangles>()->myRoom, bside ? "rm_round_b1" : "rm_round_2");
    // The dollars in play come from the chosen side's save, 40 for A and 15 for B.
    EXPECT_EQ(global.dollars, bside ? 15 : 40);
    EXPECT_TRUE(m->deac);

    SetUp();
    global.bside = bside;
    global.save = before;
    m = static_cast<title_newgame*>(
        eng::rt().create(eng::kind_id<title_newgame>(), 0, 0, eng::rt().layer_id("Instances")));
    m->options_event[0]();
    EXPECT_EQ(eng::rt().first<transition_triangles>()->myRoom, "rm_cutscene_opening");
    const save_data& s = global.save;
    // The chosen side loses its room, dollars and deaths, while the other keeps the values set
    // above. With `bside` true, A stays at rm_round_2, 40 and 3.
    EXPECT_EQ(s.last_room_A, bside ? before.last_room_A : std::nullopt);
    EXPECT_EQ(s.dollars_A, bside ? 40 : 0);
    EXPECT_EQ(s.deaths_A, bside ? 3 : 0);
    EXPECT_EQ(s.last_room_B, bside ? std::nullopt : before.last_room_B);
    EXPECT_EQ(s.dollars_B, bside ? 0 : 15);
    EXPECT_EQ(s.deaths_B, bside ? 0 : 5);
  }
  global.bside = false;
}

TEST_F(FrontEnd, CharacterSelectWithTwoPlayersShowsNothingAndLeavesAtOnce) {
  global.players = 2;
  global.next_room = "rm_round_1";
  charselect* c = make_select();
  // With two players there is nothing to choose, so the screen stays hidden and the wipe to
  // `next_room` starts by the first step.
  EXPECT_FALSE(c->display);
  idle(1);
  EXPECT_TRUE(eng::rt().exists<transition_triangles>());
}

}  // namespace
