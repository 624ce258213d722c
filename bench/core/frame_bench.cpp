// The object runtime's own costs: one frame of many stepping instances, kind queries, churn.
#include <benchmark/benchmark.h>

#include "engine/core/fields.h"
#include "engine/core/runtime.h"

namespace {

// Times the object runtime without any collision work. Each benchmark registers the kinds if
// needed, resets the shared runtime and fills it with instances, then loops over step_frame or
// count. Movers turn round at the edges and so live on, while sparks destroy themselves, which
// drives the churn.
class mover : public eng::Instance {
 public:
  double hspd = 1;
  void on_step() override {
    x += hspd;
    if (x > 1900 || x < 0) hspd = -hspd;
  }
};
class flyer : public mover {};
class spark : public eng::Instance {
 public:
  // Counts steps left: 3, 2, 1, then destroyed on the third step.
  int life = 3;
  void on_step() override {
    if (--life <= 0) eng::rt().destroy(this);
  }
};

void setup_kinds() {
  // Benchmarks share one process and registry, so only the first call registers.
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = eng::KindRegistry::get();
  reg.add<mover, eng::Instance>("mover");
  reg.add<flyer, mover>("flyer");
  reg.add<spark, eng::Instance>("spark");
}

void BM_FrameOfSteppingInstances(benchmark::State& state) {
  setup_kinds();
  eng::rt().reset();
  eng::rt().draw_enabled = false;
  for (int i = 0; i < state.range(0); ++i) eng::rt().create_depth<mover>(i * 3 % 1900, i, 0);
  for (auto _ : state) eng::rt().step_frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfSteppingInstances)->Arg(500)->Arg(2000);

void BM_CountSubKindsAmongMany(benchmark::State& state) {
  setup_kinds();
  eng::rt().reset();
  for (int i = 0; i < 1000; ++i) {
    if (i % 2) eng::rt().create_depth<mover>(0, 0, 0);
    else eng::rt().create_depth<flyer>(0, 0, 0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(eng::rt().count<mover>());
}
BENCHMARK(BM_CountSubKindsAmongMany);

void BM_CreateAndDestroyChurn(benchmark::State& state) {
  setup_kinds();
  eng::rt().reset();
  eng::rt().draw_enabled = false;
  // Sparks outlive the iteration that made them: from the third one on, 100 are created and 100
  // destroyed per pass, with 300 alive as the frame starts.
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) eng::rt().create_depth<spark>(0, 0, 0);
    eng::rt().step_frame();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroyChurn);

}  // namespace
