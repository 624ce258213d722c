// The shipped city rounds as the game loads them: every pipe stands on its box, the hero starts on
// the floor, every ZOK a round drops lands on a floor of the room and has a pipe of its colour,
// and a room wider than the view has its camera barriers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/collide/collide.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/io/file_area.h"
#include "objects/pipe.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/round_objects.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/startup.h"
#include "tests/fixtures/json_file.h"

namespace {

// The room name serves three times: to find the room, as the stem of its stage file and as the
// test's name. bside selects the stage folder and is copied into the globals.
struct Round {
  const char* room;
  bool bside;
};

const Round kRounds[] = {{"rm_round_1", false},  {"rm_round_2", false},  {"rm_round_3", false},
                         {"rm_round_5", false},  {"rm_round_b1", true},  {"rm_round_b4", true},
                         {"rm_round_b5", true},  {"rm_round_b6", true},
                         {"rm_round_7_1", false}, {"rm_round_7_2", false}, {"rm_round_7_3", false},
                         {"rm_round_b7_1", true}, {"rm_round_b7_2", true}, {"rm_round_b7_3", true},
                         {"rm_round_14_1", false}, {"rm_round_14_2", false}, {"rm_round_14_3", false},
                         {"rm_round_b14_1", true}, {"rm_round_b14_2", true}, {"rm_round_b14_3", true},
                         {"rm_round_21_1", false}, {"rm_round_21_2", false}, {"rm_round_21_3", false},
                         {"rm_round_b21_1", true}, {"rm_round_b21_2", true}, {"rm_round_b21_3", true}};

// GoogleTest finds this by argument lookup and shows the room name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Round& r, std::ostream* os) { *os << r.room; }

nlohmann::json stage_of(const Round& r) {
  const std::string path = std::string(GAME_TEST_DATA_DIR) + "/stages/" + (r.bside ? "revenge" : "campaign") + "/" +
                           r.room + ".json";
  return fixtures::read_json_file(path);
}

// Either kind of footing counts, par_ground or the one-way platform onewayU.
bool floor_at(double x, double y) {
  return eng::collision_point(x, y, eng::kind_id<par_ground>(), true, nullptr) ||
         eng::collision_point(x, y, eng::kind_id<onewayU>(), true, nullptr);
}

class RoundRooms : public ::testing::TestWithParam<Round> {
 protected:
  // Runs once for the whole suite, so the game's data is loaded a single time, while SetUp enters
  // a room afresh for each test.
  static void SetUpTestSuite() {
    register_game(GAME_TEST_DATA_DIR);
    std::string why;
    ASSERT_TRUE(load_game_data(GAME_TEST_DATA_DIR, &why)) << why;
    eng::data_files() = eng::FileArea(std::string(GAME_TEST_DATA_DIR) + "/", eng::FileArea::Kind::Data);
  }
  void SetUp() override {
    const Round& r = GetParam();
    // The globals are replaced first; doing it later would wipe the campaign tables and the bside
    // flag set below. All of it comes before the room is entered, so the room's objects start with
    // these values.
    global = game_globals{};
    build_campaign_tables(global);
    global.bside = r.bside;
    eng::rt().draw_enabled = false;
    const int id = eng::RoomTable::get().find(r.room);
    ASSERT_GE(id, 0) << r.room << " is not among the game's rooms";
    eng::rt().enter_room_now(id);
    for (int i = 0; i < 3; ++i) eng::rt().step_frame();  // pipes find their boxes one step in
  }
  void TearDown() override { eng::rt().reset(); }
};

TEST_P(RoundRooms, EveryPipeStandsOnItsBox) {
  int pipes = 0;
  eng::rt().each<class pipe>([&](class pipe* p) {
    ++pipes;
    eng::Instance* box = p->myBox.get();
    // A fatal assertion in a lambda leaves only the lambda, so this pipe's null box is not read
    // and the remaining pipes are still checked.
    ASSERT_NE(box, nullptr) << "the pipe at x " << p->x.get() << " found no box";
    EXPECT_EQ(box->x.get(), p->x.get());
    EXPECT_EQ(box->y.get(), p->y.get() + 64) << "the box must stand right under its pipe";
    // The pipe keeps its own copy of the box's y, which must match the real one.
    EXPECT_EQ(p->boxY, p->y.get() + 64);
  });
  EXPECT_GT(pipes, 0);
}

TEST_P(RoundRooms, TheHeroStartsOnTheFloorAndInTheOpen) {
  int heroes = 0;
  eng::rt().each<player>([&](player* h) {
    ++heroes;
    // One pixel further down must touch a floor, while the hero's own position must be free of
    // solid. Only the first check accepts a one-way platform.
    EXPECT_TRUE(eng::place_meeting(*h, h->x.get(), h->y.get() + 1, eng::kind_id<solid>()) ||
                eng::place_meeting(*h, h->x.get(), h->y.get() + 1, eng::kind_id<onewayU>()));
    EXPECT_FALSE(eng::place_meeting(*h, h->x.get(), h->y.get(), eng::kind_id<solid>()));
  });
  EXPECT_EQ(heroes, 1);
}

TEST_P(RoundRooms, EveryDropLandsOnAFloorAndHasAPipeOfItsColour) {
  const nlohmann::json stage = stage_of(GetParam());
  ASSERT_TRUE(stage.is_object());
  std::set<int> colours;
  // Colours come from the pipes in the running room and the drops from the stage file, so this
  // checks that the two sources agree.
  eng::rt().each<class pipe>([&](class pipe* p) { colours.insert(p->col); });
  int drops = 0;
  for (const auto& e : stage["elements"]) {
    // Only elements of row 0 are checked; one without a row reads as -1 and is skipped.
    if (e.value("row", -1) != 0) continue;
    ++drops;
    const double x = e["x"], y = e["y"];
    const int col = e["ind"];
    EXPECT_TRUE(colours.count(col)) << "a ZOK of colour " << col << " at x " << x << " has no pipe to go in";
    // It starts to collide at its landing line: in the open, with a floor close under it.
    EXPECT_FALSE(floor_at(x, y)) << "the landing line at (" << x << ", " << y << ") is inside the terrain";
    bool floor = false;
    // Looks down a pixel at a time and stops at the first floor. A floor 64 below still counts,
    // one at 65 does not.
    for (int dy = 1; dy <= 64 && !floor; ++dy) floor = floor_at(x, y + dy);
    EXPECT_TRUE(floor) << "the ZOK at (" << x << ", " << y << ") has no floor under its landing line";
  }
  // With no drops the loop would have checked nothing and passed.
  EXPECT_GT(drops, 0);
}

TEST_P(RoundRooms, ARoomWiderThanTheViewHasCameraBarriers) {
  // The limit is 1536, and a room of exactly that width does not count as wide.
  const bool wide = eng::rt().room_width() > 1408 + 128;
  // The comparison works both ways: a wide room needs exactly one barrier of each side, and a
  // narrower one must not have that pair.
  EXPECT_EQ(eng::rt().count<cambarrierL>() == 1 && eng::rt().count<cambarrierR>() == 1, wide);
}

// The room names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CityRounds, RoundRooms, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<Round>& i) { return std::string(i.param.room); });

}  // namespace
