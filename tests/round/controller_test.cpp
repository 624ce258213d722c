// A fixture room with its stage files, entered the way the game enters a round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/audio/audio.h"
#include "engine/io/file_area.h"
#include "engine/path/path.h"
#include "round/controller.h"
#include "round/controller_trace.h"
#include "round/round_objects.h"
#include "round/stagestart.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/round/round_fixture.h"

namespace {

// Tests enter rooms that share one fixture layout, then check what the round controller left in
// the room, in its own fields and in the globals. Set-up registers kinds, rooms, sounds and paths
// before any entry uses them by name, and empties this list last but for the hook. The
// controller's hook, the probe instance and the two code callbacks all append here, so the list
// shows their order against each other. Later behaviour is watched by stepping frames by hand, and
// a test that enters more than once resets the runtime in between.
std::vector<std::string> trace;

// Marks when its create event runs, so the trace can place instance creation after the
// controller's set-up and before the instance's own creation code.
class round_probe : public eng::Instance {
 public:
  void on_create() override { trace.push_back("instance"); }
};
// An empty kind under the splatter's name, so that restored blood can be listed and its position,
// angle, alpha and visibility read.
class probe_splatter : public eng::Instance {};

template <class T>
void add_if_missing(const char* name) {
  // The registry outlives a single test, so a later set-up must find the name and add nothing.
  if (eng::KindRegistry::get().find(name) == eng::kNoKind) eng::KindRegistry::get().add<T, eng::Instance>(name);
}

class RoundRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    add_if_missing<round_probe>("round_probe");
    add_if_missing<probe_splatter>("blood_splatter");
    eng::KindRegistry::get().finalize();
    const std::string src = GAME_TEST_SOURCE_DIR;
    eng::data_files() = eng::FileArea(src + "/tests/round/", eng::FileArea::Kind::Data);
    // One layout serves all five names, so results that differ by room come from the name and not
    // from the layout.
    for (const char* name : {"rm_round_fixture", "rm_round_14_1", "rm_outskirts_b3", "rm_final_scroll_b", "rm_elsewhere"})
      if (eng::RoomTable::get().find(name) == eng::kNone)
        eng::RoomTable::get().add_file(name, src + "/tests/round/rooms/rm_round_fixture.json");
    eng::RoomTable::get().register_room_code("rm_round_fixture", [] { trace.push_back("room code"); });
    eng::RoomTable::get().register_instance_code("round_probe_code", [](eng::Instance&) { trace.push_back("instance code"); });
    // This replaces every global, so the settings below must come after it or they would be lost.
    global = game_globals{};
    // The names the fixture's stage file uses, as the built assets would give them.
    if (eng::audio().find_sound("bgm_city") == eng::kNone) eng::audio().add_sound("bgm_city", eng::SoundData{});
    eng::PathDB::get().add(eng::PathDef{"pth_fixture", false, false, 4, {{0, 0, 100}, {64, 0, 100}}});
    global.stages_final_scroll = {"rm_final_scroll", "rm_final_scroll_b"};
    // The side-B set tst_city_b has no entry here, so the footstep scan has to read the tile sets
    // before side B swaps them.
    global.tile_data = {{"tst_city", {{1, 0}, {49, 1}}}, {"tst_factory", {{50, 1}}}};
    saves = 0;
    // A count stands in for the save event, and the autosave test reads it after each entry.
    global.event_save = [this] { ++saves; };
    trace.clear();
    controller_trace_hook() = [](std::string_view s) { trace.emplace_back(s); };
  }
  void TearDown() override {
    // The hook goes first, so the reset adds nothing to the trace through it.
    controller_trace_hook() = nullptr;
    eng::rt().reset();
  }
  static controller& enter(const char* room, bool restart = false) {
    return round_fixture::enter_round_room(room, restart);
  }
  int saves = 0;
};

TEST_F(RoundRoom, StartsInItsFixedOrderAndOverridesComeAfter) {
  controller& c = enter("rm_round_fixture");
  // The comparison is exact, so a step added, dropped or moved fails as well. The controller's own
  // steps end at "final room"; instances, their creation code and the room code follow, which lets
  // a room override what the controller set.
  const std::vector<std::string> creation = {
      "room state", "weather", "blood alarm", "side-B grass", "footsteps", "side-B tile sets", "round numbers",
      "camera start", "freeze and health", "autosave", "switches", "layers", "timers", "stage file", "boss",
      "intro", "helpers", "camera barriers", "ZOK counter", "HUD", "final room", "instance", "instance code",
      "room code"};
  EXPECT_EQ(trace, creation);
  // Clearing between frames ties each alarm to its frame: 2 and 3 run on the first step, 0 on the
  // second.
  trace.clear();
  eng::rt().step_frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"alarm 2", "alarm 3"}));
  trace.clear();
  eng::rt().step_frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"alarm 0"}));
  EXPECT_TRUE(c.final_ready);

  const killzok* kz = eng::rt().first<killzok>();
  const pit* p = eng::rt().first<pit>();
  ASSERT_TRUE(kz && p);
  // 192 is the room's bottom edge, as in the barrier test: this one stands at 64, above the edge,
  // and the pit at 384, below it. The x scale works out at 4.
  EXPECT_EQ(kz->y, 192 - 128);
  EXPECT_EQ(p->y, 192 + 192);
  EXPECT_EQ(kz->image_xscale, 256 / 64.0);
  EXPECT_TRUE(eng::rt().exists<editor>());
}

TEST_F(RoundRoom, ReadsItsStageFileSkippingTheBadElement) {
  controller& c = enter("rm_round_fixture");
  EXPECT_EQ(global.elements.size(), 3u);  // row 9 does not exist
  // The third element kept does not count, and on entry as many are left as there are in total.
  EXPECT_EQ(c.zoks_total, 2);             // rows 0 and 7
  EXPECT_EQ(c.zoks_left, 2);
  EXPECT_EQ(c.last_timestamp, 300);
  EXPECT_EQ(global.act_name, "ACT 1: NEW YORK");
  EXPECT_EQ(global.map_path_data.count("pth_fixture"), 1u);
  EXPECT_EQ(global.map_path_data["pth_fixture"].pause, 1);
  EXPECT_GE(global.boss_hpmax, 1);
}

TEST_F(RoundRoom, RestartKeepsDeathsBloodAndHurtMemoryWhileAFirstEntryClearsThem) {
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart" : "first entry");
    global.deaths = 2;
    // On a restart the first entry comes back at x 40 with angle 30 and alpha 0.6, and the second
    // comes back invisible.
    global.blood = {blood_entry{-4, 1, 40, 50, 1.5, 1.5, 30, 0.6}, blood_entry{-4, 0, 80, 90, 1, 1, 0, 0.7}};
    global.hurt_remember = {nlohmann::json("spike")};
    global.dollars = 12.5;
    global.combo_meter = 40;
    controller& c = enter("rm_round_fixture", restart);
    // Either kind of entry records the dollars and meter carried in as the round's starting
    // values.
    EXPECT_EQ(global.dollars_start, 12.5);
    EXPECT_EQ(global.combo_meter_start, 40);
    EXPECT_EQ(c.dollars, 12.5);
    EXPECT_EQ(global.hurt_remember.size(), restart ? 1u : 0u);
    EXPECT_EQ(eng::rt().exists<stagestart>(), !restart);  // a restart opens with the white fade instead
    // Creation only sets the blood alarm, so the splatters are checked after a frame has run, not
    // straight after entry.
    eng::rt().step_frame();
    EXPECT_EQ(global.deaths, restart ? 2 : 0);
    EXPECT_EQ(global.blood.size(), restart ? 2u : 0u);
    const auto splatters = eng::rt().list(eng::KindRegistry::get().find("blood_splatter"));
    ASSERT_EQ(splatters.size(), restart ? 2u : 0u);
    if (restart) {
      EXPECT_EQ(splatters[0]->x, 40);
      EXPECT_EQ(splatters[0]->image_angle, 30);
      EXPECT_EQ(splatters[0]->image_alpha, 0.6);
      EXPECT_FALSE(splatters[1]->visible);
    }
    eng::rt().reset();
  }
}

TEST_F(RoundRoom, EntryAutosaveOnlyInSavingRoomsOutsideRoundSelect) {
  // The first two rows differ in round_select alone, the first and third in the room alone, so
  // each condition is shown to stop the save by itself.
  struct Case {
    const char* room;
    bool round_select;
    int saves;
  } cases[] = {{"rm_round_14_1", false, 1}, {"rm_round_14_1", true, 0}, {"rm_round_fixture", false, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room);
    saves = 0;
    global.round_select = k.round_select;
    enter(k.room);
    EXPECT_EQ(saves, k.saves);
    eng::rt().reset();
  }
}

TEST_F(RoundRoom, SideBSwapsTileSetsAfterTheFootstepScanExceptInTwoRooms) {
  // The third row tells side B's two effects apart: its grass layer is still counted, giving 5
  // markers, while the tile set keeps its side-A name.
  struct Case {
    const char* room;
    bool bside;
    const char* tiles;
    size_t markers;
  } cases[] = {
      // grass and metal, the factory metal past the deco layer, and the grass of the collision layer
      {"rm_round_fixture", false, "tst_city", 4},
      {"rm_round_fixture", true, "tst_city_b", 5},   // side B's grass layer counts too
      {"rm_outskirts_b3", true, "tst_city", 5},
      {"rm_final_scroll_b", true, "tst_city", 0},    // no footsteps in the final scroll
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.room + std::string(k.bside ? " B" : " A"));
    global.bside = k.bside;
    enter(k.room);
    EXPECT_EQ(eng::rt().layer("Tiles_1")->tiles.tileset_name, k.tiles);
    EXPECT_EQ(eng::rt().layer("Tiles_Grass_B")->visible, k.bside);
    // Hidden by the end of entry, although its grass gave one of the markers counted below.
    EXPECT_FALSE(eng::rt().layer("Collision")->visible);
    EXPECT_TRUE(eng::rt().layer("Player")->visible);
    EXPECT_EQ(static_cast<size_t>(eng::rt().count<footstep_marker>()), k.markers);
    eng::rt().reset();
  }
  // The loop ends on side B, so the side is put back first. Two of side A's four markers are
  // metal.
  global.bside = false;
  enter("rm_round_fixture");
  const auto metal = eng::rt().list(eng::kind_id<footstep_metal>());
  ASSERT_EQ(metal.size(), 2u);
  EXPECT_EQ(metal[1]->x, 192);
  EXPECT_EQ(metal[1]->y, 128);
  EXPECT_FALSE(metal[1]->visible);
}

TEST_F(RoundRoom, CameraBarriersComeFromTheMarkersOrTheRoomEdges) {
  controller& c = enter("rm_round_fixture");
  // Without a marker a barrier stands 64 pixels inside its edge: 64 at the left and top, 192 - 64
  // = 128 at the bottom.
  EXPECT_EQ(c.barrierL, 64);
  EXPECT_EQ(c.barrierR, 200);  // the room's cambarrierR
  EXPECT_EQ(c.barrierU, 64);
  EXPECT_EQ(c.barrierD, 192 - 64);
}

// Leaving a round silences it, except for the bonus rooms' songs of either side, which play on.
TEST_F(RoundRoom, LeavingARoundStopsItsSoundsButNotTheBonusSongs) {
  eng::Mixer& a = eng::audio();
  // These sounds get real, silent samples, unlike the empty bgm_city of the set-up, because here
  // they have to be playing.
  for (const char* name : {"bgm_bonus", "bgm_bonus_b", "snd_round_leftover"})
    if (a.find_sound(name) == eng::kNone) a.add_sound(name, eng::SoundData{48000, 1, std::vector<float>(48000, 0.f)});
  controller& c = enter("rm_round_fixture");
  for (const char* name : {"bgm_bonus", "bgm_bonus_b", "snd_round_leftover"}) a.play(a.find_sound(name), 0, true);
  c.on_room_end();
  EXPECT_TRUE(a.is_playing(a.find_sound("bgm_bonus")));
  EXPECT_TRUE(a.is_playing(a.find_sound("bgm_bonus_b")));
  EXPECT_FALSE(a.is_playing(a.find_sound("snd_round_leftover")));
  // The two songs outlast the room by design, so the test stops them itself.
  for (const char* name : {"bgm_bonus", "bgm_bonus_b"}) a.stop(a.find_sound(name));
}

// The shield meter's state moves in the steps, so a run that draws nothing plays the same.
TEST_F(RoundRoom, TheShieldMeterStepsTheSameWithoutADraw) {
  controller& c = enter("rm_round_fixture");
  eng::rt().draw_enabled = false;
  // The opening card and the freeze are both removed, so that neither can hold the round back
  // while the meter is watched.
  if (eng::Instance* card = eng::rt().first<stagestart>()) eng::rt().destroy(card);
  eng::rt().step_frame();
  global.freeze = 0;
  global.combo_meter = global.combo_meter_max;
  // Counts changes between frames, so two or more mean the icon went both on and off.
  int toggles = 0;
  for (int i = 0; i < 20; ++i) {
    const bool before = c.meter_icon_flash;
    eng::rt().step_frame();
    toggles += c.meter_icon_flash != before;
  }
  EXPECT_GE(toggles, 2) << "a full meter's icon flashes";
  global.combo_meter = 100;
  eng::rt().step_frame();
  EXPECT_FALSE(c.meter_icon_flash) << "and stops once the meter is spent";
  EXPECT_EQ(global.combo_meter, 100) << "an ordinary round keeps the meter";
  // Changing the event on the live controller is enough: the next step already empties the meter,
  // with no new entry.
  c.stage_event = "wizard";
  eng::rt().step_frame();
  EXPECT_EQ(global.combo_meter, 0) << "the Wizard's panel keeps it empty";
}

TEST_F(RoundRoom, FreezeCountsDownAndRunsItsFunctionOnce) {
  enter("rm_round_fixture");
  eng::rt().step_frame();
  int runs = 0;
  global.freeze = 25;
  global.hurt = 7;
  global.freeze_func = [&] {
    ++runs;
    global.hurt = -4;
  };
  // From 25, these 24 frames leave 1 with the function still waiting; the frame after them ends
  // the freeze and runs it.
  for (int i = 0; i < 24; ++i) eng::rt().step_frame();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(global.freeze, 1);
  eng::rt().step_frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(global.hurt, -4);
  for (int i = 0; i < 5; ++i) eng::rt().step_frame();
  EXPECT_EQ(runs, 1);
}

}  // namespace
