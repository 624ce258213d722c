// One frame of a stage round as the game draws it at 1920x1080: the play view (four backdrop
// layers, two tile layers, the hero with a stack of ZOKs, loose ZOKs, two pipes, the combo and
// its payout) beside the HUD panel (TV, ZOK counter, dollars with their sparkles, shield meter).
// Each frame is the whole game frame: the step events and the drawing, finished on the GPU.
//
// --shot=FILE also writes the middle frame of the measured stretch as a PNG.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/round/round_session.h"

namespace {

std::string g_shot;  // where to write the screenshot; empty for none

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

void BM_RoundFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  round_bench::Session* shared = round_bench::shared_session(eng::GfxMode::Gl, &why);
  if (!shared) {
    state.SkipWithError(why.c_str());
    return;
  }
  round_bench::Session& session = *shared;
  // Plays the round up to the busy stretch, untimed, drawing every frame as the game would.
  auto to_busy_stretch = [&] {
    session.enter();
    while (session.play_frame() < round_bench::kBusyFirst && session.frame() < round_bench::kFrameCap) session.step();
  };
  to_busy_stretch();
  // The round must still play out as scripted, or this would time some other picture.
  const round_bench::Scene scene = session.scene();
  if (!scene.busy()) {
    const std::string what = "the scripted round no longer shows its stack and combo (stack " +
                             std::to_string(scene.stack) + ", combos " + std::to_string(scene.combos) +
                             ", payouts " + std::to_string(scene.scores) + ", particles " +
                             std::to_string(scene.particles) + ")";
    state.SkipWithError(what.c_str());
    return;
  }
  bool shot_taken = g_shot.empty();
  std::vector<double> ms;
  uint64_t calls = 0;
  for (auto _ : state) {
    if (session.play_frame() >= round_bench::kBusyEnd) {
      state.PauseTiming();
      to_busy_stretch();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    session.step();
    glFinish();  // llvmpipe's share of the frame counts too
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    calls = std::max(calls, eng::gfx().renderer().draw_calls());
    if (!shot_taken && session.play_frame() == (round_bench::kBusyFirst + round_bench::kBusyEnd) / 2) {
      state.PauseTiming();
      shot_taken = true;
      if (!eng::gfx().save_screenshot(g_shot)) state.SkipWithError(("cannot write " + g_shot).c_str());
      state.ResumeTiming();
    }
  }
  state.counters["frame_ms_median"] = percentile(ms, 0.5);
  state.counters["frame_ms_p90"] = percentile(ms, 0.9);
  state.counters["draw_calls_max"] = static_cast<double>(calls);
  state.counters["stack"] = scene.stack;
  state.counters["particles"] = scene.particles;
}
BENCHMARK(BM_RoundFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--shot=", 7) == 0)
      g_shot = argv[i] + 7;
    else
      args.push_back(argv[i]);
  }
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  round_bench::end_shared_session();
  return 0;
}
