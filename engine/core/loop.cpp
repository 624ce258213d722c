#include "engine/core/loop.h"

#include <chrono>
#include <thread>

namespace eng {

void run_fixed_loop(const std::function<bool()>& step, const LoopOptions& opt) {
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / opt.steps_per_second));
  auto next = clock::now();
  for (;;) {
    const auto now = clock::now();
    if (now < next) {
      std::this_thread::sleep_for(next - now - std::min(next - now, clock::duration(std::chrono::microseconds(500))));
      while (clock::now() < next) std::this_thread::yield();
    }
    if (!step()) return;
    next += period;
    // After a long stall (a dragged window, a debugger) do not run a burst of steps.
    if (clock::now() - next > period * opt.max_catch_up) next = clock::now();
  }
}

}  // namespace eng
