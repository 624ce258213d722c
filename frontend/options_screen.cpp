/*
 * Builds each options page as a table of labels and closures, then runs whichever one is open. For
 * the list pages, show copies a table into the menu base's own fields, and the framework moves,
 * activates and draws from that copy. The closures pass changes to the options_model functions,
 * which work on the global settings record. The remap page is never copied into the base: while
 * remap_open is set, stepping and drawing go to remap_step and draw_remap, with their own
 * selection. A verb row there starts the capture, and until it ends remap_step feeds it keys
 * instead of moving the selection.
 */
#include "frontend/options_screen.h"

#include <algorithm>
#include <cctype>

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "frontend/front_draw.h"
#include "frontend/howtoplay.h"
#include "frontend/options_model.h"
#include "frontend/paused.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/text_shake.h"
#include "shell/verbs.h"

namespace {

// The remap page's rows between PLAYER and RESTORE TO DEFAULTS, with the label each shows.
struct remap_row {
  // Lower-cased by remap_verb to look up the keyboard verb, so this text has to match a verb's
  // name.
  const char* label;
  // Drawn in place of the label. It differs for JUMP and SPIN, which also accept and cancel in the
  // menus.
  const char* shown;
};
constexpr remap_row kRemapRows[] = {{"UP", "UP"},       {"DOWN", "DOWN"}, {"LEFT", "LEFT"},
                                    {"RIGHT", "RIGHT"}, {"JUMP", "JUMP/ACCEPT"}, {"SPIN", "SPIN/CANCEL"},
                                    {"DASH", "DASH"},   {"SPECIAL", "SPECIAL"},  {"START", "START"}};
// Row 0 is PLAYER, so the nine verb rows are 1 to 9, followed by RESTORE TO DEFAULTS at 10 and
// BACK at 11.
constexpr int kRemapFirst = 1, kRemapCount = static_cast<int>(std::size(kRemapRows));

// The cast to unsigned char keeps toupper defined for bytes above 127, which a plain char may hold
// as negative numbers.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// 1 for right, -1 for left, and 0 when neither or both went down this step.
int dir_pressed() {
  return static_cast<int>(input_check_pressed_all("right")) - static_cast<int>(input_check_pressed_all("left"));
}

// While this is true the capture takes no key at all, though its countdown goes on.
bool fkey_held() {
  for (int k = eng::vk::f1; k <= eng::vk::f12; ++k)
    if (eng::input().keyboard().held(k)) return true;
  return false;
}

}  // namespace

std::string key_name_shown(int code) {
  const auto it = global.key_names.find(code);
  return it != global.key_names.end() ? it->second : std::to_string(code);
}

void options_screen::show(const menu_page& p, int row) {
  page = p.menu;
  options = p.options;
  options_event = p.functions;
  options_draw_max = static_cast<int>(options.size());
  selected = row;
}

// The row is found by its label, so BACK highlights the row that opened the page: "VIDEO" gives 1.
// The label must be one of menu_main's, since a miss would give the index past the last row.
void options_screen::back_to_main(const char* row_label) {
  const auto it = std::find(menu_main.options.begin(), menu_main.options.end(), row_label);
  show(menu_main, static_cast<int>(it - menu_main.options.begin()));
}

void options_screen::on_create() {
  menu::on_create();
  paused_ind = 2;
  // The closures below keep this reference and go on writing to the record fetched here for as
  // long as the screen lives.
  game_options& o = global.options();
  menu_main = {"main",
               {"GAME", "VIDEO", "AUDIO", "HOW TO PLAY", "BACK"},
               {[this] { show(menu_game, 0); }, [this] { show(menu_video, 0); }, [this] { show(menu_audio, 0); },
                [this] {
                  // Makes list_step return before its sideways and cancel handling in this same
                  // step. On later steps its check for a live howtoplay returns earlier still.
                  deac = true;
                  howtoplay_open(depth);
                },
                [this] {
                  input_verb_consume_all("jump");
                  eng::rt().destroy(this);
                }}};
  menu_game = {"game",
               {"REMAP KEYBOARD", "PAD DEADZONE", "RESET PAD DEFAULT", "BACK"},
               {[this] {
                  remap_open = true;
                  selected_option = 0;
                },
                [&o] {
                  // Only a left press on its own steps back. Right, accept, or left together with
                  // either of them steps forward.
                  const int dir = input_check_pressed_all("left") && !input_check_pressed_all("right") &&
                                          !input_check_pressed_all("jump")
                                      ? -1
                                      : 1;
                  options_step_deadzone(o, dir);
                },
                [&o] { options_reset_deadzone(o); }, [this] { back_to_main("GAME"); }}};
  menu_video = {"video",
                {"RESOLUTION", "FULLSCREEN", "COLORBLIND", "VSYNC", "BACK"},
                {[&o] {
                   // Reads held keys, not presses. Accepting brings no direction of its own, so a
                   // held jump counts as 1, the next larger window.
                   int x = static_cast<int>(input_check_all("right")) - static_cast<int>(input_check_all("left"));
                   if (input_check_all("jump")) x = 1;
                   options_step_resolution(o, x);
                 },
                 [&o] { options_toggle_fullscreen(o); }, [&o] { options_toggle_colorblind(o); },
                 [&o] { options_toggle_vsync(o); }, [this] { back_to_main("VIDEO"); }}};
  auto volume = [&o](volume_row row) {
    return [&o, row] {
      if (input_check_all("jump")) return;
      // The volume is stepped first, so the sound follows a level that is already applied. The BGM
      // row plays none, and neither does a direction of 0, for which the step returns false.
      if (options_step_volume(o, row, dir_pressed()) && row != volume_row::bgm) play_named("snd_nab");
    };
  };
  menu_audio = {"audio",
                {"MASTER", "BGM", "SFX", "VOICE", "BACK"},
                {volume(volume_row::master), volume(volume_row::bgm), volume(volume_row::sfx),
                 [&o] { options_toggle_voice(o); }, [this] { back_to_main("AUDIO"); }}};
  menu_remap.menu = "remap";
  menu_remap.options = {"PLAYER"};
  menu_remap.functions = {[this] { remap_player = 1 - remap_player; }};
  // Every verb row gets the same action. The verb is worked out from selected_option on each step
  // of the capture, so the closure need not know its row.
  for (const remap_row& r : kRemapRows) {
    menu_remap.options.push_back(r.label);
    menu_remap.functions.push_back([this] { capture.start(); });
  }
  menu_remap.options.insert(menu_remap.options.end(), {"RESTORE TO DEFAULTS", "BACK"});
  menu_remap.functions.push_back([&o] { options_restore_keys(o); });
  // Has to stay the last entry, because remap_step runs functions.back() for spin and back.
  menu_remap.functions.push_back([this] {
    remap_open = false;
    show(menu_game, 0);
  });
  show(menu_main, 0);
}

// Row 5 becomes entry 4, JUMP, and looks up "jump". Rows 0, 10 and 11 give -1.
int options_screen::remap_verb(int row) const {
  if (row < kRemapFirst || row >= kRemapFirst + kRemapCount) return -1;
  return keyboard_verb_index(lower(kRemapRows[row - kRemapFirst].label));
}

void options_screen::on_step() {
  menu::on_step();
  if (remap_open) {
    remap_step();
  } else {
    list_step();
  }
}

void options_screen::list_step() {
  if (eng::rt().exists<howtoplay>()) return;  // a press closes only the picture
  event_menu_input();
  // The input call may have run a row's action: BACK on the main page destroys the screen, and HOW
  // TO PLAY sets deac. Both are checked before the row is read again.
  if (!alive()) return;
  if (deac) return;
  const std::string& label = options[static_cast<size_t>(selected)];
  // Left and right work the value rows without an accept press. On the rows left out, a sideways
  // press would change page or reset the deadzone.
  if (page != "main" && label != "BACK" && label != "REMAP KEYBOARD" && label != "RESET PAD DEFAULT" &&
      (input_check_pressed_all("left") || input_check_pressed_all("right"))) {
    const std::function<void()> fn = options_event[static_cast<size_t>(selected)];
    fn();
  }
  if (input_check_pressed_all("spin") || input_check_pressed_all("back")) {
    // Called through a copy: on the inner pages BACK runs show, which assigns over options_event
    // and would destroy the closure while it executes.
    const std::function<void()> fn = options_event.back();  // every page ends with BACK
    fn();
  }
}

void options_screen::remap_step() {
  const int verb = remap_verb(selected_option);
  if (capture.capturing()) {
    const eng::Keyboard& kb = eng::input().keyboard();
    const int key = kb.any_pressed() ? kb.last_key() : 0;
    if (capture.step(global.options(), verb, remap_player, fkey_held(), key) == remap_capture::outcome::refused)
      restart_named("snd_wrong");
    // Returning here holds the row and the player still during a capture, so the verb cannot
    // change under it, and the awaited key is not also taken as a menu press.
    return;
  }
  capture.step(global.options(), verb, remap_player, false, 0);  // the refusal message fades
  if (input_check_pressed_all("spin") || input_check_pressed_all("back")) {
    input_verb_consume_all("spin");
    input_verb_consume_all("back");
    const std::function<void()> fn = menu_remap.functions.back();
    fn();
    return;
  }
  const bool on_player = selected_option == 0;
  // On the PLAYER row, jump already switches the player through the row's action. Without this
  // test, a sideways press in the same step would switch back again.
  const bool jumped = input_check_pressed_all("jump");
  menu_move(menu_remap, selected_option);
  if (on_player && !jumped && (input_check_pressed_all("left") || input_check_pressed_all("right"))) {
    play_named("snd_thunk");
    remap_player = 1 - remap_player;
  }
}

std::string options_screen::remap_row_text(int row) const {
  if (row == 0) {
    const std::string n = std::to_string(remap_player + 1);
    return selected_option == 0 ? "- PLAYER " + n + " -" : "[ PLAYER " + n + "]";
  }
  if (const int verb = remap_verb(row); verb >= 0) {
    const std::string shown = kRemapRows[row - kRemapFirst].shown;
    if (row == selected_option && capture.capturing()) return upper(shown + ": ...");
    // Read from the record at each draw, so a remapped or restored key shows at once.
    return upper(shown + ":  " + key_name_shown(global.key(verb, remap_player)));
  }
  return upper(menu_remap.options[static_cast<size_t>(row)]);
}

void options_screen::draw_remap() {
  const double x = the_pause() ? 704 : 960;
  eng::draw_set_font(outline_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  for (int i = 0; i < static_cast<int>(menu_remap.options.size()); ++i) {
    eng::draw_set_colour(i == selected_option ? 54527 : eng::c_white);
    // The twelve rows start at 45 and the last is at 45 + 83 * 11 = 958, above the refusal message
    // at 1025.
    draw_text_shake(x, 45 + 83.0 * i, remap_row_text(i), 0, 3, 3);
  }
  // A refusal starts at 180 and loses 1.5 a step; after reaching 0 it is clamped to exactly -1, so
  // the plain comparison holds.
  if (capture.invalid_time != -1) {
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_colour(255);
    eng::draw_set_alpha(capture.message_alpha());
    draw_text_shake_transformed(32, 1025, capture.invalid_str, 0.3, 1.5, 1.5);
    eng::draw_set_alpha(1);
  }
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_halign(eng::fa_left);
}

void options_screen::event_menu_draw() {
  if (remap_open) {
    draw_remap();
  } else {
    menu::event_menu_draw();
  }
}

void options_screen::on_draw_gui() {
  if (!the_pause()) event_menu_draw();
}

options_screen* options_open(double depth) {
  if (eng::rt().exists<options_screen>()) return nullptr;
  auto* o = eng::rt().create_depth<options_screen>(0, 0, depth);
  o->xoff = 200;
  return o;
}

void register_options_kinds() { eng::KindRegistry::get().add<options_screen, menu>("options"); }
