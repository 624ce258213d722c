// Whole rounds simulated headless, as the playtest runner runs them: the null renderer, drawing
// off, the scripted hero playing the bench round from its entry (room load and opening card
// included) to the win. Items are frames, so items_per_second is the simulation's frame rate.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/round/round_session.h"
#include "engine/core/runtime.h"
#include "round/make_named.h"

namespace {

// Plays the round from its entry until the win (or the cap); whether it was won.
bool play_round(round_bench::Session& session) {
  session.enter();
  while (!session.won() && session.frame() < round_bench::kFrameCap) session.step();
  return session.won();
}

// The first few rounds of a process pay for things made on first use (the opening card's frames
// cost several times more in the first three), so a few are played untimed.
void warm_up(round_bench::Session& session) {
  for (int i = 0; i < 4; ++i) play_round(session);
}

// The process's one headless session, warmed up; none (and the benchmark skipped) when the game
// cannot start.
round_bench::Session* warm_session(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string why;
  round_bench::Session* shared = round_bench::shared_session(eng::GfxMode::Null, &why);
  if (!shared) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  warm_up(*shared);
  return shared;
}

void BM_HeadlessRound(benchmark::State& state) {
  round_bench::Session* shared = warm_session(state);
  if (!shared) return;
  round_bench::Session& session = *shared;
  int64_t frames = 0, round_frames = 0;
  for (auto _ : state) {
    if (!play_round(session)) {
      state.SkipWithError("the scripted round was not won");
      break;
    }
    round_frames = session.frame();
    frames += round_frames;
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_round"] = static_cast<double>(round_frames);
}
BENCHMARK(BM_HeadlessRound)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rounds with the opening card left out of the clock: only the frames in which the world
// runs, the dearer ones.
void BM_HeadlessPlay(benchmark::State& state) {
  round_bench::Session* shared = warm_session(state);
  if (!shared) return;
  round_bench::Session& session = *shared;
  int64_t frames = 0, play_frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.enter();
    while (session.play_frame() == 0 && session.frame() < round_bench::kFrameCap) session.step();
    const int64_t start = session.frame();
    state.ResumeTiming();
    while (!session.won() && session.frame() < round_bench::kFrameCap) session.step();
    if (!session.won()) {
      state.SkipWithError("the scripted round was not won");
      break;
    }
    play_frames = session.frame() - start;
    frames += play_frames;
  }
  state.SetItemsProcessed(frames);
  state.counters["frames_per_round"] = static_cast<double>(play_frames);
}
BENCHMARK(BM_HeadlessPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  round_bench::end_shared_session();
  return 0;
}

// Cost grows with objects: the round with 400 more ZOKs dropped in a dense pile left of the
// orange pipe, timed over the frames after they settle.
void BM_HeadlessPile(benchmark::State& state) {
  round_bench::Session* shared = warm_session(state);
  if (!shared) return;
  round_bench::Session& session = *shared;
  const int count = static_cast<int>(state.range(0));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.enter();
    while (session.play_frame() == 0 && session.frame() < round_bench::kFrameCap) session.step();
    for (int i = 0; i < count; ++i)
      if (!make_named("zok", 40 + (i % 20) * 25, 959 - (i / 20) * 40, "Instances")) {
        state.SkipWithError("no zok kind");
        return;
      }
    for (int f = 0; f < 60; ++f) session.step();  // the pile falls and settles
    state.ResumeTiming();
    for (int f = 0; f < 300; ++f) session.step();
    frames += 300;
  }
  state.SetItemsProcessed(frames);
  state.counters["zoks"] = static_cast<double>(eng::rt().count(eng::KindRegistry::get().find("zok")));
}
BENCHMARK(BM_HeadlessPile)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
