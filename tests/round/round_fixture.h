#pragma once
// A stage room entered the way the game enters one, with a stage file the test writes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/io/file_area.h"
#include "round/controller.h"
#include "shell/campaign.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace round_fixture {

// Kinds the round asks about by name; tests make them exist.
class stand_in : public eng::Instance {};

inline void add_stand_in(const char* name) {
  if (eng::KindRegistry::get().find(name) == eng::kNoKind) eng::KindRegistry::get().add<stand_in, eng::Instance>(name);
}

// The partner's TV pictures as the art gives them: six frames at 10 a second (36 steps).
inline void add_tv_pictures() {
  std::vector<std::string> names = {"spr_tv_durodod_dig", "spr_tv_durodod_toss", "spr_tv_rivold_dig", "spr_tv_rivold_toss"};
  for (const char* action : {"pull", "react", "wind", "toss"})
    for (const char* colour : {"orange", "cyan", "purple", "lime", "yellow"})
      names.push_back(std::string("spr_tv_durodod_") + action + "_" + colour);
  for (const std::string& n : names) {
    if (eng::AssetDB::get().sprite_find(n) != eng::kNone) continue;
    eng::SpriteInfo info;
    info.name = n;
    info.fps = 10;
    info.frames.resize(6);
    eng::AssetDB::get().add_sprite(info);
  }
}

// Enters a room whose controller the test then drives. A restart enters the room it left, and
// opens with a fade instead of the title card.
inline controller& enter_round_room(const std::string& room, bool restart = false) {
  const int id = eng::RoomTable::get().require(room);
  global.last_room = restart ? id : eng::RoomTable::get().require("rm_elsewhere");
  eng::rt().enter_room_now(id);
  controller* c = eng::rt().first<controller>();
  EXPECT_NE(c, nullptr);
  return *c;
}

class StageRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_kinds();
    add_stand_in("player_death");
    eng::KindRegistry::get().finalize();
    dir_ = std::filesystem::temp_directory_path() /
           ("round-fixture-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "stages" / "campaign");
    std::filesystem::create_directories(dir_ / "stages" / "revenge");
    eng::data_files() = eng::FileArea(dir_.string() + "/", eng::FileArea::Kind::Data);
    const std::string room_file = std::string(GAME_TEST_SOURCE_DIR) + "/tests/round/rooms/rm_round_fixture.json";
    for (const char* name : {"rm_round_fixture", "rm_elsewhere", "rm_round_7_3", "rm_round_17", "rm_round_18", "rm_round_20"})
      if (eng::RoomTable::get().find(name) == eng::kNone) eng::RoomTable::get().add_file(name, room_file);
    eng::RoomTable::get().register_room_code("rm_round_fixture", [] {});
    global = game_globals{};
    build_campaign_tables(global);
    eng::rt().draw_enabled = false;  // no renderer here
    add_tv_pictures();
  }
  void TearDown() override {
    eng::rt().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void write_stage(const std::string& room, const std::vector<nlohmann::json>& elements, const std::string& event = "") {
    nlohmann::json doc = {{"name", "FIXTURE"}, {"bossfight", false},
                          {"stage_event", event.empty() ? nlohmann::json(-4) : nlohmann::json(event)},
                          {"paths", nlohmann::json::array()}, {"elements", nlohmann::json(elements)}};
    std::ofstream(dir_ / "stages" / "campaign" / (room + ".json")) << doc.dump();
  }
  static controller& enter(const std::string& room, bool restart = false) { return enter_round_room(room, restart); }
  // Steps until the timeline may run (the stage song's alarm), with the title card out of the way:
  // the fixture room has no players whose taunt would end the card's freeze.
  void step_to_play(controller& c) {
    for (int i = 0; i < 10 && !c.final_ready; ++i) eng::rt().step_frame();
    ASSERT_TRUE(c.final_ready);
    end_title_card();
  }
  static void end_title_card() {
    if (eng::Instance* card = eng::rt().first(eng::KindRegistry::get().find("stagestart"))) {
      eng::rt().destroy(card);
      global.freeze = 0;
    }
  }
  std::filesystem::path dir_;
};

// A ZOK element of a colour and speed class at a timestamp.
inline nlohmann::json zok_at(int64_t t, int colour, int speed = 1, double x = 100, double y = 150) {
  return {{"x", x}, {"y", y}, {"timestamp", t}, {"row", 0}, {"ind", colour}, {"spd", speed}};
}

}  // namespace round_fixture
