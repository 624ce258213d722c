// Overlap queries in a busy room: misses and hits against a kind with 1,000 instances, per-pixel
// masks, and a whole frame of 500 walkers that each move and ask three questions.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "tests/fixtures/box_sprite.h"

namespace {

// Times collision queries in a world that Room rebuilds for each benchmark run from fixed seeds.
// Room sorts random positions into misses and hits before timing starts, so the query loops only
// pick a position and ask. The ramp benchmark starts from a Room without solids, and the frame
// benchmark adds walkers whose on_step runs under step_frame. Runtime and asset table are shared
// by the whole process, so Room clears both first.
class terrain : public eng::Instance {};
class crate : public terrain {};
// Moves first, then asks from the new position. Terrain one step ahead flips hspd, so 1.5 becomes
// -1.5 for the next frame; the questions below and above only raise seen.
class walker : public eng::Instance {
 public:
  double hspd = 1.5;
  int seen = 0;
  void on_step() override {
    x += hspd;
    if (eng::place_meeting<terrain>(*this, x + hspd, y)) hspd = -hspd;
    if (eng::place_meeting<terrain>(*this, x, y + 1)) ++seen;
    if (eng::instance_place<crate>(*this, x, y - 1)) ++seen;
  }
};

using fixtures::box_sprite;

// A 64 x 64 ramp rising to the right.
int ramp() {
  eng::SpriteInfo s;
  s.w = s.h = 64;
  s.mask = eng::MaskKind::Precise;
  s.bbox_right = s.bbox_bottom = 63;
  eng::MaskBits m;
  m.w = m.h = 64;
  m.bits.assign(64 * 64 / 8, 0);
  // Row y is filled from column 63 - y to the right edge: one pixel in row 0, all 64 in row 63.
  // Bits are packed row by row, lowest first, so pixel (63, 0) lands in byte 7, bit 7.
  for (int y = 0; y < 64; ++y)
    for (int x = 63 - y; x < 64; ++x) m.bits[static_cast<size_t>(y * 64 + x) >> 3] |= uint8_t(1u << ((y * 64 + x) & 7));
  s.masks.push_back(std::move(m));
  s.frames.resize(1);
  return eng::AssetDB::get().add_sprite(std::move(s));
}

struct Room {
  int player_spr = 0;
  eng::Instance* player = nullptr;
  std::vector<std::pair<double, double>> misses, hits;

  explicit Room(int solids) {
    static bool registered = false;
    // Room is built many times in one process, but the kinds are registered once, with terrain
    // ahead of crate, which names it as parent.
    if (!registered) {
      auto& reg = eng::KindRegistry::get();
      reg.add<terrain, eng::Instance>("terrain");
      reg.add<crate, terrain>("crate");
      reg.add<walker, eng::Instance>("walker");
      registered = true;
    }
    eng::AssetDB::get().clear();
    eng::rt().reset();
    eng::rt().draw_enabled = false;
    eng::collision_attach();
    const int block = box_sprite(32, 32, 0, 0);
    player_spr = box_sprite(24, 48, 12, 47);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(0, 1920), uy(0, 1080);
    // Every fourth solid is a crate: 250 of 1,000.
    for (int i = 0; i < solids; ++i) {
      auto* s = i % 4 ? eng::rt().create_depth<terrain>(ux(rng), uy(rng), 0)
                      : eng::rt().create_depth<crate>(ux(rng), uy(rng), 0);
      s->sprite_index = block;
    }
    player = eng::rt().create_depth<walker>(0, 0, 0);
    player->sprite_index = player_spr;
    // Draws until both lists hold exactly 256 positions and drops the surplus; the benchmarks' &
    // 255 relies on that length. With no solids the hits would never fill, hence the first
    // condition.
    while (solids > 0 && (misses.size() < 256 || hits.size() < 256)) {
      const double x = std::floor(ux(rng)), y = std::floor(uy(rng));
      auto& v = eng::place_meeting<terrain>(*player, x, y) ? hits : misses;
      if (v.size() < 256) v.emplace_back(x, y);
    }
  }
};

void BM_PlaceMeetingMiss(benchmark::State& st) {
  Room room(1000);
  size_t i = 0;
  for (auto _ : st) {
    const auto& p = room.misses[i++ & 255];
    benchmark::DoNotOptimize(eng::place_meeting<terrain>(*room.player, p.first, p.second));
  }
}
BENCHMARK(BM_PlaceMeetingMiss);

void BM_PlaceMeetingHit(benchmark::State& st) {
  Room room(1000);
  size_t i = 0;
  for (auto _ : st) {
    const auto& p = room.hits[i++ & 255];
    benchmark::DoNotOptimize(eng::place_meeting<terrain>(*room.player, p.first, p.second));
  }
}
BENCHMARK(BM_PlaceMeetingHit);

void BM_InstancePlaceHit(benchmark::State& st) {
  Room room(1000);
  size_t i = 0;
  for (auto _ : st) {
    const auto& p = room.hits[i++ & 255];
    benchmark::DoNotOptimize(eng::instance_place<terrain>(*room.player, p.first, p.second));
  }
}
BENCHMARK(BM_InstancePlaceHit);

// The mover's pattern: move one pixel, then ask again.
void BM_MoveThenPlaceMeeting(benchmark::State& st) {
  Room room(1000);
  size_t i = 0;
  for (auto _ : st) {
    // x runs from 400 to 1423, then starts over.
    room.player->x = (i++ & 1023) + 400.0;
    benchmark::DoNotOptimize(eng::place_meeting<terrain>(*room.player, room.player->x, room.player->y + 1));
  }
}
BENCHMARK(BM_MoveThenPlaceMeeting);

void BM_PlaceMeetingOnARamp(benchmark::State& st) {
  Room room(0);
  // Must follow Room, whose constructor clears the asset table.
  const int r = ramp();
  eng::rt().create_depth<terrain>(1000, 500, 0)->sprite_index = r;
  // Standing on the slope (a hit found after some searching) and just above it (a full miss).
  const double hit_y = 500 + 64 - 31, miss_y = 500 + 64 - 33;
  bool flip = false;
  for (auto _ : st) {
    flip = !flip;
    benchmark::DoNotOptimize(eng::place_meeting<terrain>(*room.player, 1032, flip ? hit_y : miss_y));
  }
}
BENCHMARK(BM_PlaceMeetingOnARamp);

void BM_FrameOf500Walkers(benchmark::State& st) {
  // Room's own player is a walker too, so 501 of them step each frame.
  Room room(1000);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> ux(0, 1920), uy(0, 1080);
  for (int i = 0; i < 500; ++i) {
    auto* w = eng::rt().create_depth<walker>(ux(rng), uy(rng), 0);
    w->sprite_index = room.player_spr;
  }
  for (auto _ : st) eng::rt().step_frame();
}
BENCHMARK(BM_FrameOf500Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace
