/*
 * Plays the story scenes, the ending and the theater one frame at a time with scripted verbs, and
 * checks which slide shows, what is saved and which room comes next. The fixture resets the shared
 * `global` and the runtime, enters a bare room and swaps the save hook for a counter. A test then
 * makes one scene object, feeds it frames through step() and reads the scene's fields, the
 * transition it started or the rooms logged in `visited`. The tests without the fixture check the
 * text parser, the slide tables and the room lookups without running a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "frontend/credits.h"
#include "frontend/cutscene.h"
#include "frontend/cutscene_ending.h"
#include "frontend/cutscene_scenes.h"
#include "frontend/cutscene_story.h"
#include "frontend/theater.h"
#include "frontend/title_menus.h"
#include "shell/campaign.h"
#include "shell/fonts.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

// The room table outlives a single test and SetUp runs many times, so a name already there is left
// as it is. The "Instances" layer is needed by make(), which looks it up by name.
void add_room(const char* name) {
  if (eng::RoomTable::get().find(name) != eng::kNone) return;
  eng::RoomDef def;
  def.name = name;
  def.layers = {eng::LayerDef{"Transition", -10000}, eng::LayerDef{"Instances", 0}};
  eng::RoomTable::get().add(def);
}

// Several tests call SetUp again in mid-test to start a fresh pass, so whatever a pass may change
// must be reset there and not in TearDown alone.
class Cutscene : public ::testing::Test {
 protected:
  // Raised by the `global.event_save` hook that SetUp installs, so it counts save requests and
  // nothing is written by the hook itself.
  int saves = 0;
  std::vector<std::string> visited;  // every room entered after the scene's own

  void SetUp() override {
    register_game_kinds();
    define_game_verbs(eng::input().verbs());
    eng::input().verbs().clear_scripted();
    for (const char* r : {"rm_cutscene_test", "rm_title", "rm_charselect", "rm_tutorial_1", "rm_tutorial_ask",
                          "rm_round_b1", "rm_round_8", "rm_round_b8", "rm_round_15", "rm_round_b15", "rm_outskirts_1",
                          "rm_outskirts_b1", "rm_cutscene_opening", "rm_cutscene_city"})
      add_room(r);
    build_campaign_tables(global);
    // A blank save means side A is unbeaten and no scene has been watched. Tests that need a skip
    // set `campaign_beat_A` after this and before they make the scene.
    global.save = save_data{};
    global.bside = false;
    global.theater = eng::kNone;
    global.next_room = "rm_title";
    saves = 0;
    visited.clear();
    // The hook captures this fixture, which dies with its test while `global` lives on; TearDown
    // must therefore clear it.
    global.event_save = [this] { ++saves; };
    enter("rm_cutscene_test");
  }
  void TearDown() override {
    eng::input().verbs().clear_scripted();
    // Two frames with nothing held flush the last step's verbs, so a verb held at the end of one
    // test does not swallow the same press in the next.
    eng::input().begin_frame();
    eng::input().begin_frame();
    eng::rt().reset();
    global.theater = eng::kNone;
    global.save = save_data{};
    global.event_save = nullptr;
  }
  // Enters the room directly and not through step(), so the scene's own room is not logged in
  // `visited`. The save record in `global` is kept, which lets a test start a scene a second time.
  static void enter(const char* room) {
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::rt().enter_room_now(eng::RoomTable::get().require(room));
  }
  template <class T>
  static T* make() {
    // The cast relies on kind_id<T>() naming the kind that was registered for T. The current room
    // must have an "Instances" layer.
    return static_cast<T*>(eng::rt().create(eng::kind_id<T>(), 0, 0, eng::rt().layer_id("Instances")));
  }
  // One frame with these verbs held by slot 0 (a verb held on two frames running is one press).
  void step(const std::vector<std::string>& verbs = {}) {
    // The verbs must be set before begin_frame, and that before step_frame, for the scene to see
    // them in this step. Slot 1 is emptied each time so that it adds no input of its own.
    eng::input().verbs().hold_scripted(0, verbs);
    eng::input().verbs().hold_scripted(1, {});
    eng::input().begin_frame();
    // The room is compared across the one frame, so a change is logged in the step that makes it.
    // Entering the room already current would not show up here.
    const int before = eng::rt().room();
    eng::rt().step_frame();
    if (eng::rt().room() != before) visited.push_back(eng::rt().room_name());
  }
  // Takes two steps, one held and one released, so that the next press counts as new. The step
  // counts in the tests include both.
  void press(const char* verb) {
    step({verb});
    step();
  }
  void idle(int n) {
    for (int i = 0; i < n; ++i) step();
  }
};

TEST(CutsceneExit, GoesToTheTitleFromTheTheaterAndThroughTheCharacterSelectOnceSideAIsBeaten) {
  struct exit_case {
    const char* label;
    int theater;
    bool beaten;
    cutscene_exit expect;
  };
  game_globals g;
  // A marker value: where it comes back unchanged, the exit left `next_room` alone. Where the
  // character select comes first, the scene's own target is put there for later, as in the second
  // case.
  g.next_room = "rm_kept";
  for (const exit_case& c : {
           exit_case{"CITY", eng::kNone, false, {"rm_round_8", "rm_kept"}},
           exit_case{"CITY", eng::kNone, true, {"rm_charselect", "rm_round_8"}},
           exit_case{"ENDING", eng::kNone, true, {"rm_round_8", "rm_kept"}},  // the ending never picks a hero
           exit_case{"CITY", 1, true, {"rm_title", "rm_kept"}},
           exit_case{"ENDING", 7, false, {"rm_title", "rm_kept"}},
       }) {
    g.theater = c.theater;
    g.save.campaign_beat_A = c.beaten;
    const cutscene_exit e = cutscene_target(g, c.label, "rm_round_8");
    EXPECT_EQ(e.target, c.expect.target) << c.label << " theater " << c.theater << " beaten " << c.beaten;
    EXPECT_EQ(e.next_room, c.expect.next_room) << c.label << " theater " << c.theater << " beaten " << c.beaten;
  }
}

TEST(CutsceneText, ColoursRunUntilChangedAndLinesBreakOnSlashes) {
  // "<o" and "<w" cut the first line into two runs and the slash starts the second line. The marks
  // themselves are dropped, even the unknown "<z", and the letters come out as capitals.
  const auto lines = cutscene_parse("<oRiv:<w hi/<zx<r!");
  ASSERT_EQ(lines.size(), 2U);
  ASSERT_EQ(lines[0].size(), 2U);
  EXPECT_EQ(lines[0][0].text, "RIV:");
  EXPECT_EQ(lines[0][0].colour, 0x0052FF) << "orange, blue in the high byte";
  EXPECT_EQ(lines[0][1].text, " HI");
  ASSERT_EQ(lines[1].size(), 2U);
  EXPECT_EQ(lines[1][0].text, "X") << "an unknown colour letter keeps white";
  EXPECT_EQ(lines[1][0].colour, 0xFFFFFF) << "the colour does not carry over from the line before";
  EXPECT_EQ(lines[1][1].colour, 0x0000FF);
}

TEST(CutsceneText, EverySlideKeepsItsFormAndTheFontsCanDrawIt) {
  struct form {
    const char* label;
    size_t slides;
  };
  // The characters the pixel fonts have. A space is allowed apart from them, since it needs no
  // glyph.
  const std::string chars = pixel_font_characters();
  for (const form& f : {form{"OPENING", 19}, form{"CITY", 11}, form{"CITY (B)", 1}, form{"MALL", 10},
                        form{"MALL (B)", 1}, form{"FACTORY", 9}, form{"FACTORY (B)", 1}, form{"ENDING", 9}}) {
    const std::vector<std::string>& slides = story_slides(f.label);
    ASSERT_EQ(slides.size(), f.slides) << f.label;
    for (size_t i = 0; i < slides.size(); ++i) {
      const auto lines = cutscene_parse(slides[i]);
      EXPECT_LE(lines.size(), 2U) << f.label << " slide " << i;
      for (const auto& line : lines)
        for (const cutscene_run& run : line)
          for (const char c : run.text)
            EXPECT_TRUE(c == ' ' || chars.find(c) != std::string::npos)
                << f.label << " slide " << i << " has '" << c << "', which no font draws";
    }
  }
  for (const auto& row : credits_rows())
    for (const std::string& line : row)
      for (const char c : line)
        EXPECT_TRUE(c == ' ' || chars.find(c) != std::string::npos) << "the credits have '" << c << "'";
  // Slides count from 0, so these are the tenth and eleventh. They must stay empty because the
  // opening passes through them while its blackout runs.
  EXPECT_TRUE(story_slides("OPENING")[9].empty() && story_slides("OPENING")[10].empty()) << "the blackout's slides";
  EXPECT_TRUE(story_slides("NOPE").empty());
}

TEST_F(Cutscene, NSlidesTakeNMinusOneScrollsAndOneLastPressAndJumpDuringAScrollIsIgnored) {
  auto* s = make<cutscene_mall>();
  ASSERT_EQ(s->texts.size(), 10U);
  EXPECT_EQ(saves, 1) << "a story scene saves when it starts";
  press("jump");
  EXPECT_TRUE(s->go);
  // The two presses take four steps and the idle 15 more, 19 in all, so the scroll ends on the
  // single step after them. Had this press been taken, the count would come out differently.
  press("jump");  // mid-scroll
  idle(15);
  EXPECT_EQ(s->slide, 0) << "a scroll takes 20 steps";
  step();
  EXPECT_EQ(s->slide, 1) << "the press during the scroll was ignored";
  // The text rests at -210 times the slide number, so slide 1 gives -210.
  EXPECT_DOUBLE_EQ(s->text_y, -210);
  // Eight more presses lead from slide 1 to slide 9. Each press and its idle take 22 steps, enough
  // for a scroll of 20 to finish before the next press.
  for (int k = 1; k < 9; ++k) {
    press("jump");
    idle(20);
  }
  EXPECT_EQ(s->slide, 9);
  EXPECT_EQ(s->cutscene_index, 2);
  EXPECT_FALSE(eng::rt().exists<transition_fade>());
  press("jump");
  ASSERT_TRUE(eng::rt().exists<transition_fade>()) << "the press on the last slide ends the scene";
  EXPECT_EQ(eng::rt().first<transition_fade>()->myRoom, "rm_round_15");
  EXPECT_EQ(eng::rt().first<transition_fade>()->delay, 120);
}

TEST_F(Cutscene, StartOnEveryFrameChangesTheRoomOnceWhetherTheSceneWasSkippedOrHadEnded) {
  for (bool ended_first : {false, true}) {
    // Starts the second pass from a clean state: the first pass's scene is gone and `visited` is
    // empty, so the count of one below holds for each pass by itself.
    SetUp();
    global.save.campaign_beat_A = true;
    auto* s = make<cutscene_cityB>();
    // The skip hint is set up when the scene is made, from the save's `campaign_beat_A`; with side
    // A unbeaten it is 0.
    EXPECT_DOUBLE_EQ(s->skip_alpha, 2.2);
    if (ended_first) press("jump");  // the one slide's press ends it
    for (int i = 0; i < 400; ++i) step(i % 2 ? std::vector<std::string>{"start"} : std::vector<std::string>{});
    // Every second step holds start, so each is a new press, about 200 of them, and they go on
    // after the room has changed. A scene that left once per press would log more rooms.
    ASSERT_EQ(visited.size(), 1U) << (ended_first ? "ended, then start" : "skipped") << ": one room change";
    EXPECT_EQ(visited[0], "rm_charselect");
    EXPECT_EQ(global.next_room, "rm_round_b8");
  }
}

TEST_F(Cutscene, StartDoesNothingBeforeSideAIsBeatenAndLeavesAtOnceFromTheTheater) {
  auto* s = make<cutscene_city>();
  EXPECT_DOUBLE_EQ(s->skip_alpha, 0);
  press("start");
  idle(100);
  EXPECT_TRUE(visited.empty());
  EXPECT_FALSE(s->leaving);

  // Sets `saves` back to 0, so the zero expected below speaks for the theater's scene and not for
  // the one before it.
  SetUp();
  global.theater = 1;
  make<cutscene_city>();
  EXPECT_EQ(saves, 0) << "no save from the theater";
  EXPECT_TRUE(global.save.cutscenes_watched.empty()) << "the theater records nothing";
  press("start");
  // The press is just two steps long, so the room must have changed within them.
  ASSERT_EQ(visited.size(), 1U);
  EXPECT_EQ(visited[0], "rm_title") << "at once, no fade";
}

TEST_F(Cutscene, TheWatchedRecordIsWrittenWhenTheSceneStartsAndNamesTheSceneOnce) {
  enter("rm_cutscene_opening");
  make<cutscene_opening>();
  EXPECT_EQ(global.save.cutscenes_watched, std::vector<std::string>{"OPENING"});
  EXPECT_EQ(saves, 1) << "the first opening writes its record at once";
  // Entering the room again drops the first scene but keeps `global.save`, so the second opening
  // finds its own record there.
  enter("rm_cutscene_opening");
  make<cutscene_opening>();
  EXPECT_EQ(saves, 1) << "a known opening writes nothing";
  enter("rm_cutscene_city");
  make<cutscene_city>();
  idle(1);
  enter("rm_cutscene_city");
  make<cutscene_city>();
  // The city was started twice and stands here once. The order is that of the first viewing.
  EXPECT_EQ(global.save.cutscenes_watched, (std::vector<std::string>{"OPENING", "CITY"}));
}

TEST_F(Cutscene, TheOpeningsBlackoutIgnoresJumpForItsBeatsAndThenReadingGoesOn) {
  enter("rm_cutscene_opening");
  auto* s = make<cutscene_opening>();
  // This target is for an unbeaten side A. Once it is beaten the opening leads to rm_tutorial_ask
  // instead.
  EXPECT_EQ(s->my_room, "rm_tutorial_1");
  for (int k = 0; k < 8; ++k) {
    press("jump");
    idle(20);
  }
  ASSERT_EQ(s->slide, 8);
  EXPECT_EQ(s->cutscene_index, 4);
  press("jump");
  // This press changes the slide within its own two steps, where a normal one needs a scroll of
  // 20.
  EXPECT_EQ(s->slide, 9);
  EXPECT_EQ(s->cutscene_index, eng::kNone);
  EXPECT_DOUBLE_EQ(s->text_y, -9 * 210.0) << "the text jumped a slot at once";
  // 486 steps from the press to slide 11, two of them the press's own.
  for (int i = 0; i < 482; ++i) step({i % 2 ? "jump" : ""});
  // Here 484 steps have passed since the press. The last beat is still two steps off, so the scene
  // is on the second empty slide and deaf to input.
  EXPECT_EQ(s->slide, 10);
  EXPECT_TRUE(s->deac);
  EXPECT_EQ(s->cutscene_index, 5);
  idle(2);
  EXPECT_EQ(s->slide, 11);
  EXPECT_FALSE(s->deac);
  EXPECT_EQ(s->cutscene_index, 6);
  EXPECT_DOUBLE_EQ(s->text_y, -11 * 210.0) << "no scroll ran during the blackout";
  press("jump");
  EXPECT_TRUE(s->go) << "reading goes on";
}

TEST_F(Cutscene, TheFactoryEndsInThunderAndBlackButItsSkipIsAPlainFade) {
  for (bool skip : {false, true}) {
    SetUp();
    // The skip works only with side A beaten, so the flag follows the case. When it is false the
    // nine slides are read through: eight scrolls and a last press.
    global.save.campaign_beat_A = skip;
    auto* s = make<cutscene_factory>();
    if (skip) {
      press("start");
    } else {
      for (int k = 0; k < 9; ++k) {
        press("jump");
        idle(20);
      }
    }
    ASSERT_TRUE(eng::rt().exists<transition_fade>());
    EXPECT_EQ(eng::rt().first<transition_fade>()->delay, skip ? 60 : 210);
    EXPECT_EQ(s->draw_cutscene, skip) << "the screen goes black only at the scene's own end";
  }
}

TEST(CutsceneLeads, EachSceneLeadsToTheRoundAfterItsBonusRoomOnItsSide) {
  game_globals g;
  build_campaign_tables(g);
  struct lead_case {
    const char* room;
    bool bside;
    const char* next;
  };
  // A room that no table knows falls back to the title, as the last case shows. The side is passed
  // in apart from the room name.
  for (const lead_case& c : {lead_case{"rm_bonus_1", false, "rm_round_8"}, lead_case{"rm_bonus_b2", true, "rm_round_b15"},
                             lead_case{"rm_bonus_3", false, "rm_outskirts_1"},
                             lead_case{"rm_bonus_b3", true, "rm_outskirts_b1"}, lead_case{"rm_nowhere", false, "rm_title"}})
    EXPECT_EQ(stage_after(g, c.room, c.bside), c.next) << c.room;
}

}  // namespace

namespace {

TEST_F(Cutscene, TheEndTakesNoPressAndTheCreditsRollOnTheirOwnToTheResults) {
  // SetUp does not register this room, and the scene needs it as the place to go at the end.
  add_room("rm_results");
  auto* s = make<cutscene_ending>();
  EXPECT_EQ(saves, 1) << "the ending saves again";
  // Each round is 20 steps, two for the press and 18 idle, so the loop ends on the very step that
  // shows slide 8. The counts that follow start from there.
  for (int k = 0; k < 8; ++k) {
    press("jump");
    idle(18);  // the scroll's twentieth step is the last of these
  }
  ASSERT_EQ(s->slide, 8);
  EXPECT_TRUE(s->deac);
  EXPECT_EQ(s->cutscene_index, 4);
  press("jump");
  EXPECT_FALSE(s->go);
  EXPECT_FALSE(eng::rt().exists<transition_fade>()) << "THE END takes no press";
  idle(56);  // 59 steps after the one that showed THE END
  EXPECT_FALSE(s->bw_fade);
  step();
  EXPECT_TRUE(s->bw_fade);
  // The credits begin to roll 135 steps after `bw_fade` is set: 134 idle and the one after.
  idle(134);
  EXPECT_FALSE(s->credits_roll);
  step();
  EXPECT_TRUE(s->credits_roll);
  EXPECT_DOUBLE_EQ(s->final_y, credits_final_y());
  // The limit of 10000 keeps a scene that never fades from hanging the test; the checks on `y`
  // below would then fail.
  int steps = 0;
  while (!s->fade_out && steps < 10000) step(), ++steps;
  EXPECT_LE(s->y + s->final_y, 200);
  // The lower bound is one step's travel, 1.75, below the line. Together the two checks show that
  // the fade began on the first step at or past y 200, not some steps late.
  EXPECT_GT(s->y + s->final_y, 200 - 1.75) << "the end of the credits reached y 200 just now";
  idle(298);  // 300 steps, the first of them the one that began the fade
  EXPECT_TRUE(visited.empty());
  step();
  ASSERT_EQ(visited.size(), 1U);
  EXPECT_EQ(visited[0], "rm_results") << "a plain change, no fade";
}

TEST_F(Cutscene, TheEndingSkipsToTheResultsWithoutTheCharacterSelect) {
  add_room("rm_results");
  // With side A beaten the other story scenes would go by way of the character select. The flag
  // also makes the skip possible.
  global.save.campaign_beat_A = true;
  make<cutscene_ending>();
  press("start");
  ASSERT_TRUE(eng::rt().exists<transition_fade>());
  EXPECT_EQ(eng::rt().first<transition_fade>()->myRoom, "rm_results");
  EXPECT_EQ(eng::rt().first<transition_fade>()->delay, 60);
}

TEST_F(Cutscene, TheEndingAnimationHandsOverToTheSceneAfterItsTwoPhasesAndTheFade) {
  auto* a = make<cutscene_ending_anim>();
  EXPECT_EQ(saves, 1);
  idle(218);
  EXPECT_EQ(a->ending_index, 0);
  idle(1);
  EXPECT_EQ(a->ending_index, 1) << "the tower's phase lasts 219 steps";
  // Counts steps until `out` is set, with a limit so that a broken hand-over fails instead of
  // running on.
  int heroes = 0;
  while (!a->out && heroes < 1000) step(), ++heroes;
  EXPECT_EQ(heroes, 218) << "the heroes' phase: 219 steps, its slot armed and stepped in the same step";
  int black = 0;
  while (!eng::rt().exists<cutscene_ending>() && black < 1000) step(), ++black;
  EXPECT_EQ(black, 149) << "the cover reaches 3 in 150 steps, the first of them the one that set `out`";
  // The animation must be gone by the step in which the scene appears, so the two do not run
  // together.
  EXPECT_FALSE(eng::rt().exists<cutscene_ending_anim>());
}

}  // namespace

namespace {

// The title hosts the theater: its rows take input at the end of each step.
// Looked up again each step: a closed theater is gone at the frame's end.
void host_step(const std::vector<std::string>& verbs) {
  // Like the fixture's step(), but the theater's menu is driven by hand after the frame, while the
  // frame's verbs are still in force.
  eng::input().verbs().hold_scripted(0, verbs);
  eng::input().verbs().hold_scripted(1, {});
  eng::input().begin_frame();
  eng::rt().step_frame();
  if (theater* t = eng::rt().first<theater>()) t->event_menu_input();
}

TEST_F(Cutscene, TheTheaterPlaysOnlyWatchedScenesOnTheirSideAndBackRestoresTheSide) {
  global.bside = true;
  global.save.cutscenes_watched = {"OPENING", "MALL (B)"};
  auto* t = make<theater>();
  EXPECT_EQ(t->options, (std::vector<std::string>{"OPENING", "???", "???", "???", "???", "MALL (B)", "???", "???",
                                                  "BACK"}));
  EXPECT_FALSE(global.bside) << "the theater starts on side A";
  host_step({"down"});
  host_step({});
  host_step({"jump"});  // "???"
  host_step({});
  EXPECT_FALSE(t->gone) << "an unwatched scene does not play";
  EXPECT_FALSE(eng::rt().exists<transition_triangles>());
  // The first "down" went to row 1; four more reach row 5, the watched "MALL (B)".
  for (int i = 0; i < 4; ++i) {
    host_step({"down"});
    host_step({});
  }
  ASSERT_EQ(t->selected, 5);
  host_step({"jump"});
  host_step({});
  EXPECT_TRUE(t->gone && t->deac);
  EXPECT_EQ(global.theater, 5);
  // Making the theater had set this to false, so the true here comes from the chosen row and not
  // from the value set at the top.
  EXPECT_TRUE(global.bside) << "the chosen scene's side";
  ASSERT_TRUE(eng::rt().exists<transition_triangles>());
  EXPECT_EQ(eng::rt().first<transition_triangles>()->myRoom, "rm_cutscene_mall");
  host_step({"spin"});
  EXPECT_TRUE(eng::rt().exists<theater>()) << "spin does nothing during the wipe";

  SetUp();
  global.bside = true;
  make<theater>();
  host_step({"back"});
  EXPECT_FALSE(eng::rt().exists<theater>());
  ASSERT_TRUE(eng::rt().exists<title_extras>());
  EXPECT_EQ(eng::rt().first<title_extras>()->selected, 1) << "back on the THEATER row";
  EXPECT_TRUE(global.bside) << "the side in force before the theater";
}

}  // namespace

namespace {

TEST_F(Cutscene, ASkipDuringTheOpeningsBlackoutLeavesOnceThoughItsBeatsFireOn) {
  enter("rm_cutscene_opening");
  // Must be set before the scene is made: it allows the skip and also sends the opening to
  // rm_tutorial_ask.
  global.save.campaign_beat_A = true;
  auto* s = make<cutscene_opening>();
  for (int k = 0; k < 8; ++k) {
    press("jump");
    idle(20);
  }
  press("jump");  // the lightning
  ASSERT_EQ(s->slide, 9);
  press("start");
  // The beats clear `deac` when they fire; jump and start on every frame must still not leave again.
  for (int i = 0; i < 600 && visited.empty(); ++i) step(i % 2 ? std::vector<std::string>{"jump", "start"} : std::vector<std::string>{});
  // The loop above stops at the first room change. These 200 steps keep pressing after it, to
  // catch a beat or a press that would leave a second time.
  for (int i = 0; i < 200; ++i) step(i % 2 ? std::vector<std::string>{"jump", "start"} : std::vector<std::string>{});
  ASSERT_EQ(visited.size(), 1U);
  EXPECT_EQ(visited[0], "rm_charselect");
  EXPECT_EQ(global.next_room, "rm_tutorial_ask");
}

}  // namespace
