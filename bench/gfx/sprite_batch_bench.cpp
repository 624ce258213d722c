// One frame of alpha-blended 64x64 sprites (2,000, and none for the fixed cost) over a full-screen
// background at 1920x1080.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/assets.h"
#include "engine/gfx/gfx.h"

using namespace eng;

namespace {

// A GL renderer on an offscreen window and an empty asset table; false (the benchmark skipped) when
// there is none.
bool start_gl(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string err;
  AssetDB::get().clear();
  if (gfx().init(GfxMode::Gl, {}, &err)) return true;
  state.SkipWithError(err.c_str());
  return false;
}

void BM_SpriteFrame(benchmark::State& state) {
  if (!start_gl(state)) return;
  // Sprites and background share one page, as the art build packs them.
  Image page(1024, 1024, rgba8(40, 60, 90));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) page.set(x, y, rgba8(255, x * 4, y * 4, (x + y) * 2));
  const TexId tex = gfx().textures().add_image(page);
  SpriteInfo s;
  s.name = "spr_bench";
  s.w = s.h = 64;
  s.xorig = s.yorig = 32;
  s.frames = {{tex, 0, 0, 64, 64, 0, 0}};
  const int spr = AssetDB::get().add_sprite(s);
  SpriteInfo bg = s;
  bg.name = "spr_bench_bg";
  bg.w = bg.h = 512;
  bg.xorig = bg.yorig = 0;
  bg.frames = {{tex, 512, 512, 512, 512, 0, 0}};
  const int back = AssetDB::get().add_sprite(bg);
  uint64_t calls = 0;
  for (auto _ : state) {
    gfx().begin_gui();
    draw_sprite_stretched(back, 0, 0, 0, 1920, 1080);
    for (int i = 0; i < state.range(0); ++i)
      draw_sprite_ext(spr, 0, (i * 37) % 1920, (i * 53) % 1080, 1, 1, i % 360, c_white, 0.8);
    gfx().end_gui();
    calls = gfx().renderer().draw_calls();
    glFinish();  // the frame's cost includes the GPU's (llvmpipe's) work
    gfx().renderer().reset_draw_calls();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  gfx().shutdown();
}
BENCHMARK(BM_SpriteFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the program a batch is drawn with costs a pixel: one small sprite that decides the batch's
// program, then a screen of untinted 64x64 tiles that join its batch: 0 untinted (the plain program),
// 1 tinted (the default program), 2 with a palette tag (the palette program). Run with
// LP_NUM_THREADS=0 so that the rasteriser's work is this thread's CPU time.
void BM_TileFieldProgram(benchmark::State& state) {
  if (!start_gl(state)) return;
  Image page(256, 256, rgba8(40, 60, 90));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) page.set(x, y, rgba8(x * 4, y * 4, 128, (x * y) % 3 ? 255 : 0));
  const TexId tex = gfx().textures().add_image(page);
  SpriteInfo s;
  s.name = "spr_bench_tile";
  s.w = s.h = 64;
  s.frames = {{tex, 0, 0, 64, 64, 0, 0}};
  const int tile = AssetDB::get().add_sprite(s);
  const int kind = static_cast<int>(state.range(0));
  Renderer& r = gfx().renderer();
  uint64_t calls = 0;
  for (auto _ : state) {
    gfx().begin_gui();
    if (kind == 2) r.set_palette_tag(1u << 16 | 8u << 8 | 1u);
    draw_sprite_ext(tile, 0, 8, 8, 1, 1, 0, kind == 1 ? make_colour_rgb(200, 100, 50) : c_white, 1);
    if (kind == 2) r.set_palette_tag(0);
    for (int y = 0; y < 1080; y += 64)
      for (int x = 0; x < 1920; x += 64) draw_sprite(tile, 0, x, y);
    gfx().end_gui();
    calls = r.draw_calls();
    glFinish();
    r.reset_draw_calls();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  gfx().shutdown();
}
BENCHMARK(BM_TileFieldProgram)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
