// One frame of the mover for a crowd walking over hills of ramps and through one-way side
// gates that turn them back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "player/physics.h"
#include "player/terrain.h"
#include "shell/kinds.h"
#include "tests/fixtures/box_sprite.h"

namespace {

constexpr int kPeriod = 512;  // one hill and one gate
constexpr int kFloorTop = 800;

using fixtures::box_sprite;

// Passing eng::kNone leaves sprite_index as creation set it, which the slopes rely on; the other
// pieces get a box made for them.
template <class T>
T* piece(double x, double y, int sprite, double xscale = 1) {
  T* t = eng::rt().create_depth<T>(x, y, 0);
  if (sprite != eng::kNone) t->sprite_index = sprite;
  t->image_xscale = xscale;
  return t;
}

// Builds the course and its walkers afresh. The movers belong to the runtime, so these pointers
// hold only until the next eng::rt().reset().
struct Crowd {
  std::vector<par_physics*> movers;

  Crowd(int count, int periods) {
    // The benchmark library may call BM_MoverFrame several times in one process, and kinds are
    // registered just once in it.
    static bool registered = false;
    if (!registered) {
      registered = true;
      register_player_kinds();
      eng::KindRegistry::get().finalize();
    }
    eng::AssetDB::get().clear();
    eng::rt().reset();
    eng::RoomDef def;
    def.name = "rm_bench_hills";
    def.width = periods * kPeriod;
    def.height = 1080;
    eng::rt().enter_room_now(eng::RoomTable::get().add(def));
    eng::collision_attach();

    const int floor = box_sprite(def.width, 64), plateau = box_sprite(128, 64), gate = box_sprite(16, 96);
    piece<par_ground>(0, kFloorTop, floor);
    const int wall = box_sprite(64, kFloorTop);
    piece<solid>(-64, 0, wall);
    piece<solid>(def.width, 0, wall);
    for (int p = 0; p < periods; ++p) {
      const double x0 = p * kPeriod;
      piece<slope>(x0 + 64, kFloorTop - 64, eng::kNone);           // up
      piece<par_ground>(x0 + 128, kFloorTop - 64, plateau);
      piece<slope>(x0 + 320, kFloorTop - 64, eng::kNone, -1);      // and down again
      piece<onewayR>(x0 + 448, kFloorTop - 96, gate);
    }
    const int body = box_sprite(16, 32, 8, 31);
    for (int i = 0; i < count; ++i) {
      // With 200 movers over 20 periods the spacing is (10240 - 40) / 200 = 51 px, so they stand
      // from x = 20 to x = 10169, clear of both end walls.
      auto* m = piece<par_physics>(20 + i * (periods * kPeriod - 40.0) / count, kFloorTop - 1, body);
      m->hspd = (i % 2) ? 3.5 : -3.5;
      // Without this turn a mover would stay pressed against the first wall or gate; only the sign
      // changes, so the pace stays 3.5.
      m->event_wall = [m] { m->hspd = -m->hspd; };
      movers.push_back(m);
    }
  }
  void frame() {
    // Calls the mover directly rather than stepping the runtime, so the rest of a game frame stays
    // out of the timing.
    for (par_physics* m : movers) m->physics_apply();
  }
};

void BM_MoverFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), 20);
  // At 3.5 px a frame this is at most 420 px of walking, a little under one period.
  for (int i = 0; i < 120; ++i) crowd.frame();  // let them spread over the hills
  for (auto _ : state) crowd.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
  eng::rt().reset();
}
BENCHMARK(BM_MoverFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
