#pragma once
// The order of one frame. The runtime walks this table; tests check it.
#include <array>

namespace eng {

enum class FramePhase {
  PreFrame,     // engine services: input edges, sound updates (hooks)
  Async,        // asynchronous reports gathered since the last frame (audio group loaded)
  BeginStep,
  Alarms,       // alarm 0..11 of each instance, in instance order
  Step,
  EndStep,
  Animate,      // image_index advances by image_speed at the sprite's speed
  Draw,         // layers and instances by depth, deepest first; equal depths in creation order
  DrawGui,
  PostFrame,    // engine services after drawing (present, screenshots)
  Cleanup,      // destroyed instances are freed
  RoomChange,   // a room change asked for during the frame happens here
};

inline constexpr std::array<FramePhase, 12> kFrameOrder = {
    FramePhase::PreFrame, FramePhase::Async,   FramePhase::BeginStep, FramePhase::Alarms,
    FramePhase::Step,     FramePhase::EndStep, FramePhase::Animate,   FramePhase::Draw,
    FramePhase::DrawGui,  FramePhase::PostFrame, FramePhase::Cleanup, FramePhase::RoomChange,
};

const char* phase_name(FramePhase p);

}  // namespace eng
