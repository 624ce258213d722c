/*
 * Builds the title's list menus as paired tables: a label in options and its action at the same
 * index in options_event. Choosing the campaign goes straight to the opening scene when the side
 * has no save point, and otherwise to a second menu that clears the side's record or resumes from
 * it. The main menu is held back meanwhile, by its deac flag or by title_menu_covered. The side
 * flag and the save record are shared globals, read afresh when a row is chosen.
 */
#include "frontend/title_menus.h"

#include "engine/core/fields.h"
#include "engine/audio/audio.h"
#include "engine/core/field_access.h"
#include "engine/core/runtime.h"
#include "frontend/save_point.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

void stop_all_sounds() { eng::audio().stop_all(); }

// The wipe into the opening scene that every new start of a side takes.
void start_side_from_the_top() {
  // The stop is handed to the transition instead of being made here, so a sound the caller starts
  // around this call is not cut off on the spot.
  transition_triangles* t = room_goto_triangles("rm_cutscene_opening", 180);
  t->func_roomend = [] { stop_all_sounds(); };
}

void refuse(menu& m, int row) {
  restart_named("snd_wrong");
  m.shake_row = row;
  m.bar_shake = 1;
}

// Spin or back by either player closes a sub-menu; both verbs are used up for both players.
bool closed_by_either_player() {
  const bool pressed = input_check_pressed_all("spin") || input_check_pressed_all("back");
  if (pressed) {
    // Both verbs go even if one was pressed, so the press that closes this menu cannot also act on
    // a menu that reads input later in the step.
    input_verb_consume_all("spin");
    input_verb_consume_all("back");
  }
  return pressed;
}

}  // namespace

bool title_menu_covered() {
  // title_newgame is not listed because CAMPAIGN sets deac before opening it. howtoplay opens over
  // title_extras, which is listed and stays alive beneath it.
  for (const char* kind : {"options", "achievements", "results", "roundselect", "title_extras", "theater"})
    if (kind_exists(kind)) return true;
  return false;
}

eng::Instance* menu_open_screen(menu& m, const char* kind) {
  if (kind_named(kind) == eng::kNoKind) {
    // The refusal lands on the selected row, so call this from that row's own action.
    refuse(m, m.selected);
    return nullptr;
  }
  return eng::rt().create(kind_named(kind), 0, 0, m.layer);
}

void title_menu::on_create() {
  menu::on_create();
  box = false;
  set_ready_now();
  options = {"CAMPAIGN", "???", "ROUND SELECT", "HIGHSCORES", "EXTRAS", "OPTIONS", "QUIT"};
  options_draw_max = static_cast<int>(options.size());
  // Actions pair with labels by index: a new row needs an entry at the same place in both lists.
  // refresh_labels and bar_frame also count on rows 0 and 1 staying first.
  options_event = {
      [this] {
        // Set ahead of both branches: it blocks input during the wipe, and under title_newgame,
        // which clears it again when backed out of.
        deac = true;
        if (title_save_point(global, global.bside).empty()) {
          start_side_from_the_top();
          restart_named("snd_kaching");
          if (global.bgm_play != eng::kNone) eng::audio().set_gain(global.bgm_play, 0, 1600);
          return;
        }
        eng::rt().create(eng::kind_id<title_newgame>(), 0, 0, layer);
      },
      [this] {
        if (!global.save.campaign_beat_A) {
          restart_named("snd_wrong");
          return;
        }
        global.bside = !global.bside;
        restart_named("snd_blood");
        // -1 matches no row, so unlike refuse this shake singles none out.
        shake_row = -1;
        bar_shake = 1;
      },
      [this] { menu_open_screen(*this, "roundselect"); },
      [this] { menu_open_screen(*this, "results"); },
      [this] { eng::rt().create(eng::kind_id<title_extras>(), 0, 0, layer); },
      [this] {
        if (eng::Instance* o = menu_open_screen(*this, "options")) {
          std::string ignored;
          // The screen is held as a plain Instance, so its offset is set by field name; the
          // message goes to ignored and nothing acts on it.
          eng::set_field(*o, "xoff", 200.0, &ignored);
        }
      },
      [] { eng::rt().end_game(); },
  };
  refresh_labels();
}

void title_menu::refresh_labels() {
  options[0] = global.bside ? "ZIREZA'V OVORARI" : "CAMPAIGN";
  options[1] = global.save.campaign_beat_A ? std::string("SIDE: ") + (global.bside ? "B" : "A") : "???";
}

void title_menu::on_step() {
  menu::on_step();
  // Rebuilt every step, so code that changes the side or the save need not call refresh_labels
  // itself.
  refresh_labels();
}

int title_menu::bar_frame(int row) const {
  if (row != 1 || options.size() < 2 || options[1] == "???") return 0;
  return 1 + (global.bside ? 1 : 0);
}

void title_newgame::on_create() {
  menu::on_create();
  box = false;
  set_ready_now();
  xoff = 729;
  yoff = -158;
  options = {"NEW GAME", "CONTINUE"};
  options_draw_max = 2;
  selected = 1;
  options_event = {
      [this] {
        // Just the current side's record is cleared; the other side keeps its room, dollars and
        // deaths.
        if (global.bside) {
          global.save.last_room_B.reset();
          global.save.dollars_B = 0;
          global.save.deaths_B = 0;
        } else {
          global.save.last_room_A.reset();
          global.save.dollars_A = 0;
          global.save.deaths_A = 0;
        }
        // Must come before snd_kaching, or it would silence that too.
        stop_all_sounds();
        restart_named("snd_kaching");
        start_side_from_the_top();
        deac = true;
      },
      [this] {
        const std::string room = title_save_point(global, global.bside);
        if (room.empty()) {  // the save changed under the open menu: start the side again
          start_side_from_the_top();
          deac = true;
          return;
        }
        global.dollars = global.bside ? global.save.dollars_B : global.save.dollars_A;
        stop_all_sounds();
        restart_named("snd_kaching");
        std::string target = room;
        // Once campaign A is beaten, a resume goes by way of the character select, with the saved
        // room kept in next_room. A saved rm_round_1 outside cutscene_rooms gives next_room
        // rm_round_1 and target rm_charselect; a cutscene room is entered directly.
        if (global.save.campaign_beat_A && !value_in_list(global.cutscene_rooms, room)) {
          global.next_room = room;
          target = "rm_charselect";
        }
        room_goto_triangles(target, 180);
        deac = true;
      },
  };
}

void title_newgame::event_menu_input() {
  menu::event_menu_input();
  // A row's action may have just set deac for a wipe; closing as well would wake the title menu in
  // the middle of it.
  if (deac || !alive()) return;
  if (closed_by_either_player()) {
    if (title_menu* m = eng::rt().first<title_menu>()) m->deac = false;
    eng::rt().destroy(this);
  }
}

void title_extras::on_create() {
  menu::on_create();
  box = false;
  set_ready_now();
  xoff = 729;
  options = {"PALETTES", "THEATER", "HOW TO PLAY", "BACK"};
  options_draw_max = 4;
  options_event = {
      [this] { menu_open_screen(*this, "achievements"); },
      [this] {
        // Checked here because this row also destroys the extras menu: on a refusal the menu has
        // to stay.
        if (kind_named("theater") == eng::kNoKind) {
          refuse(*this, selected);
          return;
        }
        input_verb_consume_all("jump");
        eng::rt().create(kind_named("theater"), 0, 0, layer);
        eng::rt().destroy(this);
      },
      [this] {
        if (menu_open_screen(*this, "howtoplay")) deac = true;
      },
      [this] {
        // Destroying this menu uncovers the title menu, which could otherwise read the same jump
        // as a choice of its own.
        input_verb_consume_all("jump");
        eng::rt().destroy(this);
      },
  };
}

void title_extras::event_menu_input() {
  // A screen on top closes first with its own spin or back.
  if (kind_exists("achievements") || kind_exists("howtoplay")) return;
  menu::event_menu_input();
  // THEATER and BACK destroy this menu from inside the base call, so it must not be destroyed a
  // second time.
  if (!alive()) return;
  if (closed_by_either_player()) eng::rt().destroy(this);
}

void register_title_menu_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<title_menu, menu>("title_menu");
  r.add<title_newgame, menu>("title_newgame");
  r.add<title_extras, menu>("title_extras");
}
