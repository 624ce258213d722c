// F12 opens the debugger room only with the debug switch on.
#include <gtest/gtest.h>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "round/debugger.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"

namespace {

// Presses F12 in a bare room, once with the debug switch off and once with it on, and checks which
// room the runtime ends up in. The key event, the keyboard's new frame, the debug key step and the
// runtime's frame must run in that order.
void add_room(const char* name) {
  if (eng::RoomTable::get().find(name) != eng::kNone) return;
  eng::RoomDef def;
  def.name = name;
  def.width = 640;
  def.height = 480;
  def.layers = {eng::LayerDef{"Instances", 0}};
  eng::RoomTable::get().add(def);
}

TEST(DebugKeys, F12GoesToTheDebuggerOnlyWithTheDebugSwitch) {
  register_game_kinds();
  add_room("rm_debug_here");
  add_room("rm_debugger");
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug on" : "debug off");
    eng::rt().reset();
    global = game_globals{};
    global.debug = debug;
    eng::rt().enter_room_now(eng::RoomTable::get().require("rm_debug_here"));
    eng::Keyboard& kb = eng::input().keyboard();
    kb.code_event(eng::vk::f12, true);
    kb.begin_frame();  // the press shows from the frame after the event
    debug_keys_step();
    eng::rt().step_frame();
    EXPECT_EQ(eng::rt().room_name(), debug ? "rm_debugger" : "rm_debug_here");
    // Released and given a frame of its own, so that the next pass begins with the key up and its
    // press counts as a fresh one.
    kb.code_event(eng::vk::f12, false);
    kb.begin_frame();
  }
  eng::rt().reset();
}

}  // namespace
