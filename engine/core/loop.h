#pragma once
// The fixed 60 Hz step, decoupled from the wall clock: the game steps at 60 per second however
// fast the machine draws, catching up a few steps after a stall and dropping the rest.
#include <functional>

namespace eng {

struct LoopOptions {
  double steps_per_second = 60;
  int max_catch_up = 4;  // steps run back to back before time is dropped
};

// Runs `step` (one frame: events, the game step, drawing) at the fixed rate until it returns false.
void run_fixed_loop(const std::function<bool()>& step, const LoopOptions& opt = {});

}  // namespace eng
