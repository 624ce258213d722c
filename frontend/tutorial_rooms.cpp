#include "frontend/tutorial_rooms.h"

#include <cstdio>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "frontend/tutorial_ask.h"
#include "frontend/tutorial_cutout.h"
#include "frontend/tutorial_ghost.h"
#include "frontend/tutorial_prompts.h"
#include "frontend/tutorial_signs.h"
#include "round/room_settings.h"
#include "round/trigger.h"

namespace {

constexpr int kNoGroup = -4;

struct wiring {
  const char* code;
  int hide;          // group faded out, or none
  int show;          // group faded in, or none
  bool hide_others;  // every sign outside `show` fades out
  bool ghost_off;    // the demonstrator fades away
};

constexpr wiring kWirings[] = {
    {"tutorial_1_trigger_1", 0, 1, false, false},
    {"tutorial_1_trigger_2", kNoGroup, 2, true, false},
    {"tutorial_3_trigger_1", 0, 1, false, true},
    {"tutorial_4_trigger_1", kNoGroup, 0, false, false},
};

void run(const wiring& w) {
  if (w.hide != kNoGroup) signs_hide(w.hide);
  if (w.show != kNoGroup) signs_show(w.show);
  if (w.hide_others) signs_hide_except(w.show);
  if (w.ghost_off)
    eng::rt().each(eng::kind_id<tutorial_ghost>(), [](eng::Instance* g) { static_cast<tutorial_ghost*>(g)->event_switch(); });
}

}  // namespace

bool run_tutorial_wiring(std::string_view code) {
  for (const wiring& w : kWirings)
    if (code == w.code) {
      run(w);
      return true;
    }
  return false;
}

void register_tutorial_kinds() {
  register_tutorial_prompt_kinds();
  register_tutorial_sign_kinds();
  register_tutorial_ghost_kinds();
  register_tutorial_cutout_kinds();
  register_tutorial_ask_kinds();
  // A labelled trigger gets its wiring as the room-settings table's hook; a trigger the table
  // does not know names it as its own instance code.
  for (const wiring& w : kWirings) {
    const std::string code = w.code;
    auto wire = [code](eng::Instance& inst) {
      auto* t = dynamic_cast<trigger*>(&inst);
      if (!t) {
        std::fprintf(stderr, "%s: placed on a %s, not a trigger; it does nothing\n", code.c_str(), inst.kind_name().c_str());
        return;
      }
      t->event_trigger = [code] { run_tutorial_wiring(code); };
    };
    register_room_settings_hook(code, wire);
    eng::RoomTable::get().register_instance_code(code, wire);
  }
}
