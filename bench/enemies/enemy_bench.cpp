// One frame of a room with a crowd of walking enemies (lips, spiked balls and rodgers in turn, so
// the hurt masks and the ledge test are paid for) on a floor between two walls, with the hero
// watching from a ledge: the enemies' steps, end steps and their tests against the players.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "objects/enemy_kinds.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

void set_up(int count) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    register_game_kinds();
    eng::KindRegistry::get().finalize();
    std::string why;
    if (!eng::AssetDB::get().load_sprites(std::string(BENCH_DATA_DIR) + "/sprites.json", &why))
      throw std::runtime_error(why);
  }
  eng::rt().reset();
  eng::rt().draw_enabled = false;
  global = game_globals{};
  eng::RoomDef def;
  def.name = "rm_bench_enemies";
  def.width = 7680;
  def.height = 1080;
  eng::rt().enter_room_now(eng::RoomTable::get().add(def));
  eng::collision_attach();
  auto* floor = eng::rt().create_depth<par_ground>(0, 960, 0);
  floor->image_xscale = def.width / 64.0;
  for (double wx : {0.0, def.width - 64.0}) {
    auto* wall = eng::rt().create_depth<solid>(wx, 576, 0);
    wall->image_yscale = 6;
  }
  // The hero watches from a ledge out of their reach, so that nobody dies and the room runs on.
  auto* ledge = eng::rt().create_depth<par_ground>(def.width / 2.0 - 64, 400, 0);
  ledge->image_xscale = 2;
  eng::rt().create_depth<player>(def.width / 2.0, 399, 0);
  for (int i = 0; i < count; ++i) {
    const double x = 128 + i * (def.width - 256.0) / count;
    const eng::KindId k = i % 3 == 0 ? eng::kind_id<lip>() : i % 3 == 1 ? eng::kind_id<ball>() : eng::kind_id<rodger>();
    eng::rt().create_depth(k, x, 959, 0);
  }
}

void BM_EnemyFrame(benchmark::State& state) {
  set_up(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) eng::rt().step_frame();  // walking, some turned at walls
  for (auto _ : state) eng::rt().step_frame();
  if (eng::rt().list(eng::kind_id<par_enemy>()).size() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("the crowd did not survive the frame");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnemyFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
