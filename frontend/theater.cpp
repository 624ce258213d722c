/*
 * Builds a menu of story scenes from one constant table and turns a choice into a room change. A
 * choice takes two stages: the row's callback only stores the room and side, then on_step looks
 * the row up in the watched list and either starts the scene or plays the refusal sound. The
 * global side is cleared on opening and put back by event_back.
 */
#include "frontend/theater.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "frontend/title_menus.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

constexpr theater_row kRows[] = {
    {"OPENING", "rm_cutscene_opening", false}, {"CITY", "rm_cutscene_city", false},
    {"MALL", "rm_cutscene_mall", false},       {"FACTORY", "rm_cutscene_factory", false},
    {"CITY (B)", "rm_cutscene_city", true},    {"MALL (B)", "rm_cutscene_mall", true},
    {"FACTORY (B)", "rm_cutscene_factory", true}, {"ENDING", "rm_cutscene_ending", false},
};
constexpr int kScenes = static_cast<int>(std::size(kRows));

bool watched(const std::string& label) {
  const auto& w = global.save.cutscenes_watched;
  return std::find(w.begin(), w.end(), label) != w.end();
}

}  // namespace

const theater_row* theater_rows(int* count) {
  *count = kScenes;
  return kRows;
}

void theater::on_create() {
  menu::on_create();
  box = false;
  set_ready_now();
  xoff = 729;
  yoff = -325;
  options_draw_max = kScenes + 1;
  bside_last = global.bside;
  global.bside = false;
  // Rows keep the table's order, so `selected` indexes kRows directly; BACK lands at index 8, past
  // the last scene.
  for (const theater_row& r : kRows) {
    options.push_back(watched(r.label) ? r.label : "???");
    options_event.push_back([this, r] {
      my_room = r.room;
      bside = r.bside;
    });
  }
  options.push_back("BACK");
  options_event.push_back([this] { event_back(); });
}

void theater::on_step() {
  menu::on_step();
  if (!my_room.empty() && !gone) {
    const bool known = selected >= 0 && selected < kScenes && watched(kRows[selected].label);
    if (!known) {
      restart_named("snd_wrong");
    } else {
      // `gone` blocks a second start while the transition runs, and `deac` shuts off the back
      // verbs below.
      gone = deac = true;
      global.theater = selected;
      room_goto_triangles(my_room, 60);
      global.bside = bside;
      eng::audio().stop_all();
      restart_named("snd_kaching");
    }
  }
  // Dropped every step, so a refused row doesn't sound again on the next frame.
  my_room.clear();
  if (!deac && (input_check_pressed_all("spin") || input_check_pressed_all("back"))) {
    for (const char* v : {"spin", "back"}) input_verb_consume_all(v);
    event_back();
  }
}

void theater::event_back() {
  // The BACK row and the back verbs both lead here; a repeated call must not create a second
  // extras menu.
  if (!alive()) return;
  if (auto* extras = static_cast<title_extras*>(eng::rt().create(eng::kind_id<title_extras>(), 0, 0, layer)))
    extras->selected = 1;
  global.bside = bside_last;
  eng::rt().destroy(this);
}

void theater::expose(eng::FieldTable<theater>& f) {
  f.add("rows", static_cast<std::vector<std::string> theater::*>(&theater::options))
      .add("bside_last", &theater::bside_last).add("my_room", &theater::my_room).add("gone", &theater::gone);
}

void register_theater_kinds() { eng::KindRegistry::get().add<theater, menu>("theater"); }
