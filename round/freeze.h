#pragma once
// The freeze gate: hit-stops, title cards, the fuse-out spotlight, the win and the pause stop the
// world without stopping the frame loop. Objects that stop with the world ask exit_freeze() at
// the top of their step and skip the rest when it answers true.
namespace eng {
class Instance;
}

// True: `self` skips this step.
bool exit_freeze(eng::Instance& self);

// One step of the shared countdown: lowers `freeze` and runs `freeze_func` on the step that
// takes it to 0. Only the round controller calls it, frozen or not.
void freeze_countdown();
