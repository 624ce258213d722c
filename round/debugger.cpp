/*
 * Runs a debug menu that jumps to any listed room and switches side, player count and characters.
 * Creation resets the game state and fills three lists: the special rooms, then the two names of
 * each stage pair. Each step turns key presses into a new selection, a setting or a room change,
 * and drawing shows the result from the same fields. All of it depends on global.debug: without it
 * the menu's room leads straight to the title and F12 does nothing.
 */
#include "round/debugger.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/kind.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// Letter and digit keys have the codes of their capital ASCII characters.
constexpr int key_b = 'B', key_m = 'M', key_r = 'R', key_1 = '1', key_2 = '2';
constexpr int message_frames = 180;

bool key_pressed(int vk) { return eng::input().keyboard().pressed(vk); }

std::string source_name(const eng::Source& s) {
  switch (s.kind) {
    case eng::Source::Kind::keyboard: return "keyboard";
    case eng::Source::Kind::pad: return "gamepad " + std::to_string(s.pad);
    default: return "none";
  }
}

// Every player the game expects has a device.
bool join_complete() {
  // The slot limit keeps a larger global.players from asking for a source that doesn't exist. With
  // 0 players the answer is true.
  for (int slot = 0; slot < global.players && slot < eng::slot_count; ++slot)
    if (eng::input().sources().source(slot).kind == eng::Source::Kind::none) return false;
  return true;
}

}  // namespace

// Shown in this order. A name without a room does no harm here, since enter_selected looks it up
// before going there.
const std::vector<std::string>& debugger_special_rooms() {
  static const std::vector<std::string> rooms = {
      "rm_disclaimer",      "rm_logo",          "rm_title",          "rm_charselect",       "rm_multiplayer_select",
      "rm_playground",      "rm_bonus_1",       "rm_bonus_2",        "rm_bonus_3",          "rm_final",
      "rm_cutscene_opening", "rm_cutscene_city", "rm_cutscene_mall", "rm_cutscene_factory", "rm_cutscene_ending",
      "rm_tileset_setup",   "rm_tutorial_1",    "rm_tutorial_2",     "rm_tutorial_3",       "rm_tutorial_4",
      "rm_tutorial_5",      "rm_tutorial_6",    "rm_tutorial_7",     "rm_tutorial_ask",     "rm_results",
      "rm_gotime",          "rm_youcannow"};
  return rooms;
}

void debugger::expose(eng::FieldTable<debugger>& f) {
  f.add("menu", &debugger::menu).add("selected", &debugger::selected).add("message", &debugger::message);
}

void debugger::on_create() {
  // Closed in the shipped game: whoever lands here is sent on to the title.
  if (!global.debug) {
    eng::rt().goto_room("rm_title");
    // The lists stay empty. on_step returns at once without debug, and on_draw simply has no
    // entries to show.
    return;
  }
  eng::audio().stop_all();
  // Characters have to be 0 or 1, because the 1 and 2 keys flip them with 1 - n.
  global.player_character = {0, 1};
  global.players = 1;
  rooms[0] = debugger_special_rooms();
  rooms[1].clear();
  rooms[2].clear();
  // Both lists grow together, so the same index is the same stage on side A and side B.
  for (const auto& pair : global.stages) {
    rooms[1].push_back(pair[0]);
    rooms[2].push_back(pair[1]);
  }
  menu = selected = 0;
  global.world = global.stage = global.act = 1;
  global.stage_type = 0;
  init_game_globals();
}

// True means a room change was asked for. An empty list or an unknown room gives false and leaves
// the menu running, the latter with a message.
bool debugger::enter_selected() {
  const std::vector<std::string>& list = rooms[static_cast<size_t>(menu)];
  if (list.empty()) return false;
  const std::string& name = list[static_cast<size_t>(selected)];
  if (eng::RoomTable::get().find(name) == eng::kNone) {
    message = "Room Does Not Exist: " + name;
    message_time = message_frames;
    print(message);
    return false;
  }
  // The first menu leaves the side as the B key last set it; the two stage menus force their own.
  if (menu == 1) global.bside = false;
  if (menu == 2) global.bside = true;
  global.acts = 1;
  global.act_name = "Undefined";
  eng::rt().goto_room(name);
  return true;
}

void debugger::on_step() {
  if (!global.debug) return;
  if (message_time > 0) --message_time;
  const int count = static_cast<int>(rooms[static_cast<size_t>(menu)].size());
  // With an empty list the remainders below would divide by zero.
  if (count > 0) {
    // Adding count keeps the result from going negative: in the 27 special rooms, up from 0 gives
    // 26.
    if (input_check_pressed_all("up")) selected = (selected - 1 + count) % count;
    if (input_check_pressed_all("down")) selected = (selected + 1) % count;
  }
  // Once a room is entered the other keys are skipped, so they can't change the settings it starts
  // with. A failed try lets the step go on.
  if (input_check_pressed_all("jump") && enter_selected()) return;
  if (key_pressed(key_r)) {
    eng::rt().goto_room(eng::rt().room());
    return;
  }
  if (input_check_pressed_all("left")) {
    // Adding 2 is one step back in a ring of three: 0 goes to 2.
    menu = (menu + 2) % 3;
    // The lists differ in length, so the old index could lie past the end of the new one.
    selected = 0;
  }
  if (input_check_pressed_all("right")) {
    menu = (menu + 1) % 3;
    selected = 0;
  }
  if (key_pressed(key_b)) global.bside = !global.bside;
  if (key_pressed(key_m)) global.players = global.players == 1 ? 2 : 1;
  if (key_pressed(key_1)) global.player_character[0] = 1 - global.player_character[0];
  if (key_pressed(key_2)) global.player_character[1] = 1 - global.player_character[1];
}

void debugger::on_draw() {
  eng::draw_set_font(-1);
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_colour(eng::c_white);
  char line[128];
  std::snprintf(line, sizeof line, "<(%d/3)> MENU", menu + 1);
  eng::draw_text(10, 10, line);
  const std::vector<std::string>& list = rooms[static_cast<size_t>(menu)];
  for (size_t i = 0; i < list.size(); ++i) {
    const bool chosen = static_cast<int>(i) == selected;
    eng::draw_set_colour(chosen ? eng::c_yellow : eng::c_white);
    // Rows are 28 px apart, so the third entry is drawn at 53 + 56 = 109. The chosen one is also
    // moved 15 px right.
    eng::draw_text(chosen ? 25 : 10, 53 + 28.0 * static_cast<double>(i), list[i]);
  }
  eng::draw_set_colour(eng::c_white);
  std::snprintf(line, sizeof line, "players: %d (M)", global.players);
  eng::draw_text(500, 10, line);
  const bool ready = join_complete();
  eng::draw_set_colour(ready ? eng::c_lime : eng::c_red);
  eng::draw_text(500, 30, ready ? "READY: true" : "READY: false");
  for (int p = 0; p < global.players && p < eng::slot_count; ++p) {
    // Gives each player a hue of their own: 22 for the first, 132 for the second.
    eng::draw_set_colour(eng::make_colour_hsv(22 + 110 * p, 200, 255));
    const std::string text = "PLAYER " + std::to_string(p) + ": " + source_name(eng::input().sources().source(p));
    eng::draw_text(500, 80 + 20.0 * p, text);
  }
  eng::draw_set_colour(eng::c_white);
  // Both characters are listed even with one player, since both can be changed at any time.
  for (int p = 0; p < 2; ++p) {
    std::snprintf(line, sizeof line, "Character [P%d]: %d (%d)", p + 1, global.player_character[static_cast<size_t>(p)],
                  p + 1);
    eng::draw_text(1000, 10 + 20.0 * p, line);
  }
  const char* side = global.bside ? "B-Side: true" : "B-Side: false";
  eng::draw_text(1400, 10, side);
  eng::draw_text(1400, 30, side);
  if (message_time > 0) {
    eng::draw_set_colour(eng::c_red);
    eng::draw_text(500, 160, message);
  }
  eng::draw_set_colour(eng::c_white);
}

void debug_keys_step() {
  if (!global.debug || !eng::input().keyboard().pressed(eng::vk::f12)) return;
  // Tested before the sounds are stopped, so without that room the key changes nothing.
  if (eng::RoomTable::get().find("rm_debugger") == eng::kNone) return;
  eng::audio().stop_all();
  eng::rt().goto_room("rm_debugger");
}

void register_debugger_kinds() { eng::KindRegistry::get().add<debugger, eng::Instance>("debugger"); }
