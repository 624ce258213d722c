/*
 * Gives the phases of a frame fixed lower-case names.
 */
#include "engine/core/frame.h"

namespace eng {

const char* phase_name(FramePhase p) {
  switch (p) {
    case FramePhase::PreFrame: return "pre_frame";
    case FramePhase::Async: return "async";
    case FramePhase::BeginStep: return "begin_step";
    case FramePhase::Alarms: return "alarms";
    case FramePhase::Step: return "step";
    case FramePhase::EndStep: return "end_step";
    case FramePhase::Animate: return "animate";
    case FramePhase::Draw: return "draw";
    case FramePhase::DrawGui: return "draw_gui";
    case FramePhase::PostFrame: return "post_frame";
    case FramePhase::Cleanup: return "cleanup";
    case FramePhase::RoomChange: return "room_change";
  }
  // Reached only by a value outside the enumerators. Leaving out a default label lets compilers
  // warn when a new phase has no case.
  return "?";
}

}  // namespace eng
