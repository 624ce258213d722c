/*
 * Sets up players on a bare room for trying terrain pieces. The kinds and the room are loaded once
 * for the whole process, while the globals and PathDB are cleared before each test. A test calls
 * enter first, which gives it a player, then places pieces and steps frames through the same
 * runtime that TearDown resets.
 */
#include "tests/terrain/terrain_world.h"

#include <algorithm>

#include "engine/core/room.h"
#include "engine/path/path.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/player/player_world.h"

namespace terrain_fixture {

void Terrain::SetUp() {
  static bool once = false;
  if (!once) {
    once = true;
    register_game_kinds();
    eng::KindRegistry::get().add<quiet_controller, controller>("quiet_controller");
    eng::KindRegistry::get().finalize();
    std::string why;
    ASSERT_TRUE(load_player_test_world({{"rm_player_flat", "rm_player_flat.json"}}, &why)) << why;
  }
  eng::rt().draw_enabled = false;
  global = game_globals{};
  eng::PathDB::get().clear();
}

void Terrain::TearDown() {
  eng::input().verbs().clear_scripted();
  eng::rt().reset();
}

par_player& Terrain::enter(int players, int character) {
  global = game_globals{};
  global.players = players;
  global.player_character = {character, character};
  eng::input().verbs().set_players(players);
  eng::input().verbs().clear_scripted();
  eng::rt().enter_room_now(eng::RoomTable::get().require("rm_player_flat"));
  round = eng::rt().create_layer<quiet_controller>(0, 0, "Instances");
  step(2);
  par_player* p = player(0);
  EXPECT_NE(p, nullptr);
  return *p;
}

par_player* Terrain::player(int slot) {
  if (slot == 0) return eng::rt().first<::player>();
  return static_cast<par_player*>(eng::rt().first(eng::KindRegistry::get().find("player2")));
}

void Terrain::place(par_player& p, double x, double y) {
  p.x = x;
  p.y = y;
  p.hspd = p.vspd = 0;
}

double peak_until_landing(par_player& p, double floor_y, int limit) {
  double top = p.y;
  for (int i = 0; i < limit; ++i) {
    eng::rt().step_frame();
    top = std::min(top, p.y.get());
    // The first three frames (i of 0 to 2) cannot end the loop, since a player who has not yet
    // left the ground would already count as landed.
    if (i > 2 && p.vspd == 0 && p.on_ground()) break;
  }
  // y grows downward, so the smallest y is the highest point: a floor_y of 959 and a top of 800
  // give 159.
  return floor_y - top;
}

}  // namespace terrain_fixture
