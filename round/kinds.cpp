// The kinds of this subsystem, parents before children.
#include "engine/core/fields.h"
#include "round/camera_markers.h"
#include "round/controller.h"
#include "round/debugger.h"
#include "round/droptimer.h"
#include "round/room_settings.h"
#include "round/round_objects.h"
#include "round/stagestart.h"
#include "shell/kinds.h"

// Each add gives a kind's C++ type, its parent type and the name it is found by. The parent type
// has to match a kind already added, so room_strip stands before killzok and pit, and
// footstep_marker before its grass and metal forms.
void register_round_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<controller, eng::Instance>("controller");
  r.add<editor, eng::Instance>("editor");
  r.add<droptimer, eng::Instance>("droptimer");
  r.add<stagestart, eng::Instance>("stagestart");
  r.add<stagestart_boss, eng::Instance>("stagestart_boss");
  r.add<stagestart_bonus, eng::Instance>("stagestart_bonus");
  r.add<round_clear, eng::Instance>("round_clear");
  r.add<room_strip, eng::Instance>("room_strip");
  r.add<killzok, room_strip>("killzok");
  r.add<pit, room_strip>("pit");
  r.add<footstep_marker, eng::Instance>("footstep_marker");
  r.add<footstep_grass, footstep_marker>("footstep_grass");
  r.add<footstep_metal, footstep_marker>("footstep_metal");
  r.add<cambarrierL, eng::Instance>("cambarrierL");
  r.add<cambarrierR, eng::Instance>("cambarrierR");
  r.add<cambarrierU, eng::Instance>("cambarrierU");
  r.add<cambarrierD, eng::Instance>("cambarrierD");
  r.add<nocam, eng::Instance>("nocam");
  r.add<cam_final_maxY, eng::Instance>("cam_final_maxY");
  register_debugger_kinds();
  // Adds no kind in its own body: it sets the runtime's placing, placed and room_placed callbacks,
  // then registers the named hooks. A room placed before this call gets none of its settings.
  register_room_settings();
}
