// One simulated frame of a room of 200 moving platforms on paths, each carrying two riders (a
// few players' worth of movers and many carried things): every mover's own step, then every
// platform's path step and its carrying end step.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/path/path.h"
#include "player/physics.h"
#include "player/terrain.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/fixtures/box_sprite.h"

namespace {

// A mover that only falls and rests, as a landed carried thing does.
class bench_rider : public par_physics {
 public:
  void on_step() override { physics_apply(); }
};

struct Room {
  std::vector<movingsemi*> platforms;
  std::vector<bench_rider*> riders;

  Room(int count, int riders_each) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      register_player_kinds();
      eng::KindRegistry::get().add<bench_rider, par_physics>("bench_rider");
      eng::KindRegistry::get().finalize();
    }
    eng::AssetDB::get().clear();
    eng::PathDB::get().clear();
    eng::rt().reset();
    global = game_globals{};
    eng::RoomDef def;
    def.name = "rm_bench_platforms";
    def.width = 20 * 400;
    def.height = 10 * 300;
    eng::rt().enter_room_now(eng::RoomTable::get().add(def));
    eng::collision_attach();
    eng::rt().draw_enabled = false;

    const int deck = fixtures::box_sprite(128, 16), body = fixtures::box_sprite(40, 64, 20, 63);
    // Loops of 240 x 120 on a grid, run at 4 px a frame, half of them eased back and forth.
    for (int i = 0; i < count; ++i) {
      const double x0 = (i % 20) * 400 + 40, y0 = (i / 20) * 300 + 100;
      eng::PathDef d;
      d.name = "pth_bench_" + std::to_string(i);
      d.closed = i % 2 == 0;
      d.points = {{x0, y0}, {x0 + 240, y0}, {x0 + 240, y0 + 120}, {x0, y0 + 120}};
      d.speed = 4.0 / 720;
      const int path = eng::PathDB::get().add(std::move(d));
      auto* p = eng::rt().create_depth<movingsemi>(x0, y0, 0);
      p->sprite_index = deck;
      p->mypath = path;
      platforms.push_back(p);
      for (int r = 0; r < riders_each; ++r) {
        auto* m = eng::rt().create_depth<bench_rider>(x0 + 30 + 60 * r, y0 - 1, 0);
        m->sprite_index = body;
        riders.push_back(m);
      }
    }
  }
};

void BM_PlatformFrame(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)), 2);
  for (int i = 0; i < 60; ++i) eng::rt().step_frame();  // set-ups done, riders settled
  for (auto _ : state) eng::rt().step_frame();
  // Every rider still rides its platform: the frames measured are the real work.
  int riding = 0;
  for (bench_rider* r : room.riders)
    if (eng::place_meeting<movingsemi>(*r, r->x, r->y + 1)) ++riding;
  state.counters["riding"] = riding;
  state.SetItemsProcessed(state.iterations() * state.range(0));
  eng::rt().reset();
}
BENCHMARK(BM_PlatformFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
