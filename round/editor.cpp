// The stage editor's input: F1, the keys and the mouse over the palette, the timeline and the room.
#include "round/editor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/path/path.h"
#include "objects/by_name.h"
#include "player/platforms.h"
#include "round/controller.h"
#include "round/stage_file.h"
#include "round/stage_write.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

constexpr double kView = 1408;  // the play view's width; the timeline panel is right of it

bool shift_held() { return eng::input().keyboard().held(eng::vk::shift); }
bool ctrl_held() { return eng::input().keyboard().held(eng::vk::control); }
bool pressed(int vk) { return eng::input().keyboard().pressed(vk); }
bool held(int vk) { return eng::input().keyboard().held(vk); }

// The stream's default format drops trailing zeros, so 32 is offered as "32" where std::to_string
// would give "32.000000".
std::string number_text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Elements whose colour is their `col` rather than their table entry.
bool coloured_by_col(const stage_element& e) {
  return (e.row == 2 && (e.ind == 6 || e.ind == 7)) || (e.row == 7 && (e.ind == 1 || e.ind == 2));
}

// Null when the controller kind is not registered or the room holds none, so callers test the
// result before using it.
controller* round_controller() {
  return eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>();
}

}  // namespace

// The order here fixes the row numbers that elements store and that the key, mouse and drawing
// code test: a cell picked from the fourth sprite gives row 3. Moving a name would change the
// meaning of existing elements.
void editor::on_create() {
  static const char* const rows[] = {"spr_editor_zoks",    "spr_editor_barrel", "spr_editor_items",
                                     "spr_editor_grodies", "spr_editor_tv",     "spr_editor_wizard",
                                     "spr_editor_misc",    "spr_editor_zoks_special"};
  row_spr.clear();
  for (const char* r : rows) row_spr.push_back(sprite_named(r));
}

void editor::say(std::string text) {
  message = std::move(text);
  message_time = 180;
}

// Turns the selected index into a pointer, or null for -4 and for an index past the end. The
// pointer goes into global.elements, so adding or erasing an element invalidates it; fetch it
// again afterwards.
stage_element* editor::chosen() {
  if (element_selected < 0 || element_selected >= static_cast<int>(global.elements.size())) return nullptr;
  return &global.elements[static_cast<size_t>(element_selected)];
}

// Cells are 68 px squares on a 72 px pitch starting at 10, and the 4 px gaps hit nothing: row 1
// covers y 82 up to 150. The outputs are written only on a hit, so a caller's starting values
// survive a miss.
bool editor::palette_cell_at(double mx, double my, int* row, int* index) const {
  if (!display_ui) return false;
  for (int r = 0; r < static_cast<int>(row_spr.size()); ++r) {
    const int cells = row_spr[static_cast<size_t>(r)] == eng::kNone ? 0 : eng::sprite_get_number(row_spr[static_cast<size_t>(r)]);
    const double y = 10 + 72 * r;
    if (my < y || my >= y + 68) continue;
    for (int i = 0; i < cells; ++i) {
      const double x = 10 + 72 * i;
      if (mx >= x && mx < x + 68) {
        *row = r;
        *index = i;
        return true;
      }
    }
  }
  return false;
}

// The four toggles exist only for a chosen element of row 0, 2 or 7. At mx 160, (160 - 10) / 72
// truncates to 2, whose cell spans 154 up to 222. The test mx >= 10 is needed because truncation
// goes toward zero, which would make mx 0 count as toggle 0.
int editor::toggle_at(double mx, double my) const {
  const stage_element* e = const_cast<editor*>(this)->chosen();
  if (!display_ui || !e || (e->row != 0 && e->row != 2 && e->row != 7)) return -1;
  if (my < 1002 || my >= 1070) return -1;
  const int i = static_cast<int>((mx - 10) / 72);
  return mx >= 10 && i >= 0 && i < 4 && mx < 10 + 72 * i + 68 ? i : -1;
}

bool editor::over_path_bar(double mx, double my) const {
  const stage_element* e = const_cast<editor*>(this)->chosen();
  return e && !e->mypath.empty() && mx >= 1011 && mx < 1011 + 397 && my >= 1006 && my < 1006 + 74;
}

// On the timeline one pixel is one frame, so an element sits at y = timestamp + scroll_y. The
// nearest one within 32 px wins, and <= gives a tie to the later element, which is also the one
// drawn on top.
int editor::element_at(double mx, double my) const {
  int best = -1;
  double best_d = 32;
  for (size_t i = 0; i < global.elements.size(); ++i) {
    const stage_element& e = global.elements[i];
    const double d = std::hypot(e.cx - mx, static_cast<double>(e.timestamp) + scroll_y - my);
    if (d <= best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void editor::on_step() {
  if (message_time > 0 && --message_time == 0) message.clear();
  if (!global.debug) {
    edit_mode = false;
    return;
  }
  // An open question takes the keyboard for itself and ends the step, so letters typed into an
  // answer do not trigger editor keys, and no mouse action can erase the element being asked
  // about.
  if (prompt.open()) {
    prompt.feed(eng::input().keyboard());
    if (!prompt.open() && prompt.cancelled()) print("editor: question left unanswered: " + prompt.question());
    return;
  }
  if (pressed(eng::vk::f1)) edit_mode = !edit_mode;
  if (!edit_mode) return;
  // Shift gives the fine grid while it is held; otherwise the grid G set (32 x 32 at first).
  grid_x = shift_held() ? 16 : custom_grid_x_;
  grid_y = shift_held() ? 16 : custom_grid_y_;
  // While locked, the camera's time is copied from the controller's timer on each step the editor
  // handles.
  if (controller* c = round_controller(); c && scroll_cam_lock) camera_timestamp = c->durodod_timer;
  const eng::Mouse& m = eng::input().mouse();
  const double mx = m.x(), my = m.y();
  int row = 0, index = 0;
  // Worked out before the keys and mouse run; on_draw also reads it to hide the placement copy
  // while the mouse is over the palette or toggles.
  mouse_gui = palette_cell_at(mx, my, &row, &index) || toggle_at(mx, my) >= 0;
  keys();
  // A key may just have opened a question; stopping here keeps a click in the same step from
  // changing the element it refers to.
  if (prompt.open()) return;
  if (mouse_gui) palette_mouse(mx, my);
  else if (mx >= kView) timeline_mouse(mx, my);
  else room_mouse(mx, my);
  // Comes after the mouse handling, so a middle press or held Ctrl also undoes a choice made
  // earlier in this step. The value -4 stands for nothing selected.
  if (m.pressed(eng::MouseButton::middle) || held(eng::vk::control)) element_selected = selected_row = selected_index = -4;
}

void editor::palette_mouse(double mx, double my) {
  if (!eng::input().mouse().pressed(eng::MouseButton::left)) return;
  if (const int t = toggle_at(mx, my); t >= 0) {
    stage_element* e = chosen();
    // toggle_at gave an index, so chosen() is not null here. The order must match toggle_text and
    // the flags in draw_bars, or a click would flip a different option from the one shown.
    bool* flags[] = {&e->wings, &e->fat, &e->toggle_pause, &e->chute};
    *flags[t] = !*flags[t];
    return;
  }
  int row = 0, index = 0;
  if (!palette_cell_at(mx, my, &row, &index)) return;
  // Clicking the selected cell again puts it down, so later timeline clicks place nothing.
  if (row == selected_row && index == selected_index) selected_row = selected_index = -4;
  else selected_row = row, selected_index = index;
}

void editor::timeline_mouse(double mx, double my) {
  const eng::Mouse& m = eng::input().mouse();
  if (m.held(eng::MouseButton::right)) {
    // Every element the mouse passes over while the button is held goes.
    for (int i = element_at(mx, my); i >= 0; i = element_at(mx, my)) {
      global.elements.erase(global.elements.begin() + i);
      // Erasing moves the later elements down one place, so the selection moves with them: with 5
      // selected, erasing 3 makes it 4, still the same element.
      if (element_selected == i) element_selected = -4;
      else if (element_selected > i) --element_selected;
    }
  }
  if (held('C') && !scroll_cam_lock) camera_timestamp = static_cast<int64_t>(std::max(0.0, my - scroll_y));
  if (!m.pressed(eng::MouseButton::left)) return;
  // An existing element takes precedence over placing, so a click within 32 px of one chooses it
  // and adds nothing.
  if (const int hit = element_at(mx, my); hit >= 0) {
    element_selected = hit;
    return;
  }
  // Stays cleared after a placement too, so a new element is not chosen until it is clicked.
  element_selected = -4;
  if (selected_row < 0) return;
  stage_element e;
  // Columns snap to 20 px and stay inside the panel: mx 1533 gives 1540, and mx 1410 is raised to
  // 1460.
  e.cx = std::clamp(std::round(mx / 20) * 20, 1460.0, 1800.0);
  const double step = shift_held() ? 30 : 60;
  // Snaps to whole seconds, or half seconds with Shift, and not before 0. With scroll_y -1000 and
  // my 520 the raw frame is 1520, which becomes 1500, or 1530 with Shift.
  e.timestamp = static_cast<int64_t>(std::max(0.0, std::round((my - scroll_y) / step) * step));
  e.row = selected_row;
  e.ind = selected_index;
  e.spd = 1;
  e.facing = 1;
  e.wait = 30;
  e.channel = 0;
  e.length = 2;
  e.hspd = 9;
  // Read before the push, so it equals the position the element is about to take in the list.
  e.index = static_cast<int>(global.elements.size());
  global.elements.push_back(e);
}

void editor::room_mouse(double mx, double my) {
  stage_element* e = chosen();
  // An element on a path takes its place from the path, so clicks in the room move only elements
  // without one.
  if (!e || !e->mypath.empty() || !eng::input().mouse().pressed(eng::MouseButton::left)) return;
  const int cam = eng::view_camera(0);
  // Scales from the 1408 x 1080 play view to the camera's view, then snaps to the grid. With the
  // camera at x 100 and a view 704 wide, mx 704 gives 452, which a 32 px grid rounds to 448.
  const double rx = eng::camera_get_view_x(cam) + mx * eng::camera_get_view_width(cam) / kView;
  const double ry = eng::camera_get_view_y(cam) + my * eng::camera_get_view_height(cam) / 1080;
  e->x = std::round(rx / grid_x) * grid_x;
  e->y = std::round(ry / grid_y) * grid_y;
}

// Where each moving platform on a path will be at a frame of the timeline.
void editor::preview_platforms(double frame) {
  eng::rt().each<movingsemi>([&](movingsemi* p) {
    // Keeps only the fraction, so the result stays in 0 up to 1 however many laps have passed:
    // speed 0.01, start 0.25 and frame 180 give 2.05, stored as 0.05. Subtracting the floor also
    // brings a negative position into that range.
    const double pos = p->mypath_spd * frame + p->path_pos_start;
    p->editor_pos = pos - std::floor(pos);
  });
}

// Several keys depend on context: L and C act differently over the timeline and over the room, and
// P edits the chosen element's path or, with none chosen, the controller's list. Answers to
// questions arrive in later steps, so their callbacks capture an index or the controller, not the
// local element pointer.
void editor::keys() {
  const eng::Mouse& m = eng::input().mouse();
  const double mx = m.x(), my = m.y();
  const bool over_timeline = mx >= kView;
  const bool shift = shift_held();
  controller* c = round_controller();
  stage_element* e = chosen();

  if (pressed('V')) view_all = !view_all;
  if (pressed('U')) display_ui = !display_ui;
  if (e && pressed('Q')) preview_platforms(static_cast<double>(e->timestamp));
  // Runs after Q, so if both are down the frame under the mouse decides.
  if (ctrl_held()) preview_platforms(std::max(0.0, my - scroll_y));
  // The second question is asked from inside the first one's answer, whether or not that answer
  // was accepted. A size below 1 is refused, since snapping divides by the grid size.
  if (pressed('G'))
    prompt.ask("grid_x:" + number_text(custom_grid_x_), number_text(custom_grid_x_), [this](const std::string& a) {
      double v = 0;
      if (prompt_number(a, &v) && v >= 1) custom_grid_x_ = v;
      prompt.ask("grid_y:" + number_text(custom_grid_y_), number_text(custom_grid_y_), [this](const std::string& b) {
        double w = 0;
        if (prompt_number(b, &w) && w >= 1) custom_grid_y_ = w;
      });
    });

  // Wheel: the path bar moves the chosen element along its path, elsewhere the timeline scrolls.
  if (m.wheel_up() || m.wheel_down()) {
    const double dir = m.wheel_up() ? 1 : -1;
    if (e && over_path_bar(mx, my)) {
      // Passing either end jumps to the other: 0.98 + 0.04 is over 1 and becomes 0, and going
      // below 0 becomes 1.
      e->path_pos += dir * (shift ? 0.04 : 0.01);
      if (e->path_pos < 0) e->path_pos = 1;
      if (e->path_pos > 1) e->path_pos = 0;
    } else {
      // Wheel up raises scroll_y, which moves the timeline down and brings earlier times into
      // view.
      scroll_y += dir * (shift ? 270 : 30);
    }
  }

  if (over_timeline && pressed('L')) scroll_cam_lock = !scroll_cam_lock;
  if (e) {
    // Cycles 1, 2, 0 and back to 1; draw_lead draws a different bar length for each.
    if (e->row == 0 && pressed('I')) e->spd = e->spd == 1 ? 2 : e->spd == 2 ? 0 : 1;
    if (e->row == 3 && !over_timeline && pressed('X')) e->facing = -e->facing;
    // Shift takes precedence over K: 30 frames with Shift, 20 with K, otherwise 60. Time runs
    // downward on the timeline, so Up means earlier.
    const int64_t tstep = shift ? 30 : held('K') ? 20 : 60;
    if (pressed(eng::vk::up)) e->timestamp -= tstep;
    if (pressed(eng::vk::down)) e->timestamp += tstep;
    if (pressed(eng::vk::left)) e->cx -= shift ? 40 : 20;
    if (pressed(eng::vk::right)) e->cx += shift ? 40 : 20;
    const int i = element_selected;
    // Looks the element up again when the answer comes, because the vector's storage may have
    // moved by then. It captures i by value, as this function has returned long before.
    auto element = [i]() -> stage_element& { return global.elements[static_cast<size_t>(i)]; };
    if (pressed('T'))
      prompt.ask("Enter Second (NOT Game Frame)", "", [element](const std::string& a) {
        double v = 0;
        // Typed seconds become frames at 60 a second, so 12.5 gives 750; an answer that is not a
        // number leaves the time alone.
        if (prompt_number(a, &v)) element().timestamp = static_cast<int64_t>(std::round(v * 60));
      });
    if (pressed('P'))
      prompt.ask("Enter Path Asset Name", e->mypath, [this, element](const std::string& a) {
        stage_element& el = element();
        const int path = eng::path_find(a);
        // An unknown name takes the element off its path but keeps x and y, so it can again be
        // placed by clicking in the room.
        if (path == eng::kNone) {
          el.mypath.clear();
          return;
        }
        el.mypath = a;
        // A new path starts at its beginning, and x and y are set to that point so that the stored
        // position agrees with it.
        el.path_pos = 0;
        el.x = eng::path_get_x(path, 0);
        el.y = eng::path_get_y(path, 0);
        say("Path Set!");
      });
    if (pressed('C') && !over_timeline)
      prompt.ask("Change ZOK Color\nColor = Row Index\ne.g. 0 = Orange, 1 = Cyan, so on...", std::to_string(e->ind),
                 [element](const std::string& a) {
                   double v = 0;
                   // The limit is the size of the element's own table row. Testing before the cast
                   // keeps the index inside it; 2.7 is accepted as 2.
                   const auto& row = asset_obj_table()[static_cast<size_t>(element().row)];
                   if (prompt_number(a, &v) && v >= 0 && v < static_cast<double>(row.size()))
                     element().ind = static_cast<int>(v);
                 });
    if (pressed('L') && !over_timeline)
      prompt.ask("Enter Landing ID", "", [element](const std::string& a) {
        double v = 0;
        // An answer that is no number, or a negative one, stores -4 and so removes the landing id.
        element().land_id = prompt_number(a, &v) && v >= 0 ? static_cast<int>(v) : -4;
      });
    if (pressed(eng::vk::space)) space_key(*e, shift);
  } else if (pressed('P') && shift && c) {
    // Lists the paths by index because the answer is an index into the same list.
    std::string list = "Delete an array?";
    for (size_t k = 0; k < c->paths.size(); ++k)
      list.append("\n").append(std::to_string(k)).append(": ").append(c->paths[k].value("name", std::string("?")));
    prompt.ask(list, "", [c](const std::string& a) {
      double v = 0;
      if (!prompt_number(a, &v) || v < 0 || v >= static_cast<double>(c->paths.size())) return;
      // The path at that index goes, and every one listed after it.
      c->paths.erase(c->paths.begin() + static_cast<std::ptrdiff_t>(v), c->paths.end());
    });
  } else if (pressed('P') && c) {
    // Three chained questions carry the earlier answers along in their captures; the path is added
    // only by the last, so the list does not hold a half-described one.
    prompt.ask("New Path Name", "", [this, c](const std::string& name) {
      if (name.empty()) return;
      prompt.ask("New Path Speed", "0.0135", [this, c, name](const std::string& spd) {
        double speed = 0.0135;
        prompt_number(spd, &speed);
        prompt.ask("New Path Ease", "2", [c, name, speed](const std::string& ease) {
          double e2 = 2;
          prompt_number(ease, &e2);
          c->paths.push_back({{"name", name}, {"spd", speed}, {"ease", e2}});
        });
      });
    });
  }

  if (pressed('1'))
    prompt.ask("Before Col", "", [this](const std::string& before) {
      double from = 0;
      if (!prompt_number(before, &from)) return;
      prompt.ask("After Col", "", [from](const std::string& after) {
        double to = 0;
        if (!prompt_number(after, &to)) return;
        // Recolours by `ind` for row 0 but by `col` for cell 6 of row 2, whose `ind` is its kind.
        // Setting has_col makes the new colour count as chosen when drawing.
        for (stage_element& el : global.elements) {
          if (el.row == 0 && el.ind == static_cast<int>(from)) el.ind = static_cast<int>(to);
          if (el.row == 2 && el.ind == 6 && el.col == static_cast<int>(from)) {
            el.col = static_cast<int>(to);
            el.has_col = true;
          }
        }
      });
    });
  if (pressed('N'))
    prompt.ask("Enter Level Name", global.act_name, [](const std::string& a) { global.act_name = a; });
  if (pressed('E') && c)
    prompt.ask("Stage Event\n\nwizard = Wizard Mini-Boss", c->stage_event, [c](const std::string& a) {
      if (!a.empty()) c->stage_event = a;
    });
  if (pressed('M') && c) {
    eng::Audio& audio = eng::audio();
    prompt.ask("Enter Song Name", audio.sound_name(c->bgm), [c](const std::string& a) {
      eng::Audio& au = eng::audio();
      const int song = au.find_sound(a);
      // An unknown song name changes nothing. Otherwise the old music stops before the new one
      // starts, and bgmPlay keeps the new playback so that the next change can stop it.
      if (song == eng::kNone) return;
      c->bgm = song;
      if (global.bgmPlay != eng::kNone) au.stop(global.bgmPlay);
      global.bgmPlay = au.play(song, 100, true);
    });
  }
  // Enter that closes a question does not also save, since on_step returns right after feeding the
  // question.
  if (pressed(eng::vk::enter)) save();
}

// What Space edits depends on the element's row and cell; combinations not listed do nothing.
// Apart from the colour, which changes at once, the value is asked for and written later through
// the index.
void editor::space_key(stage_element& e, bool shift) {
  const int i = element_selected;
  auto element = [i]() -> stage_element& { return global.elements[static_cast<size_t>(i)]; };
  // Builds a parser with a fallback: v holds it before prompt_number runs, so it is returned
  // unless a number replaces it.
  auto number_or = [](double fallback) {
    return [fallback](const std::string& a) {
      double v = fallback;
      prompt_number(a, &v);
      return v;
    };
  };
  if (coloured_by_col(e)) {
    // From no colour the first press gives 1, then 2, 3, 4, 0 and 1 again.
    e.col = e.has_col && e.col < 4 ? e.col + 1 : e.has_col ? 0 : 1;
    e.has_col = true;
  } else if (e.row == 4 && e.ind == 0) {
    if (shift)
      prompt.ask("Enter Channel Wait", "", [element, number_or](const std::string& a) { element().wait = number_or(-4)(a); });
    else
      prompt.ask("Enter Channel ID", "", [element, number_or](const std::string& a) { element().channel = number_or(-4)(a); });
  } else if (e.row == 4 && (e.ind == 1 || e.ind == 2)) {
    prompt.ask(e.ind == 1 ? "Enter Durodod Sprite" : "Enter Wizard Sprite", e.spr_change, [element](const std::string& a) {
      element().spr_change = a;
      element().has_spr_change = true;
    });
  } else if (e.row == 5 && e.ind == 1) {
    prompt.ask("Enter Lights-Out Length\n(In Seconds Not Frames)", "", [element, number_or](const std::string& a) {
      // Stored in seconds; draw_lead multiplies by 60 to get frames.
      element().length = number_or(2)(a);
    });
  } else if (e.row == 5 && e.ind == 2) {
    prompt.ask("Enter Fireball HSPD", "", [element, number_or](const std::string& a) { element().hspd = number_or(2)(a); });
  } else if (e.row == 6 && e.ind == 0) {
    prompt.ask("Enter Sound Name", e.snd, [element](const std::string& a) { element().snd = a; });
  }
}

// Enter: the whole stage file, under a name typed into the save folder (plain names only).
void editor::save() {
  // Without a controller the stage can still be saved, with an empty song, no boss fight, an empty
  // event and no paths.
  const controller* c = round_controller();
  const std::string room = eng::rt().room_name();
  prompt.ask("Save Stage As (*.json)", room + ".json", [this, c](const std::string& typed) {
    const std::string name = stage_save_name(typed);
    if (name.empty()) {
      say("Not saved: a file name has letters, digits, - and _ only");
      return;
    }
    const std::string song = c ? eng::audio().sound_name(c->bgm) : std::string();
    const nlohmann::json doc = stage_file_json(song, global.act_name, c && c->bossfight,
                                               c ? c->stage_event : std::string(),
                                               c ? c->paths : nlohmann::json::array(), global.elements);
    const eng::IoResult r = eng::save_area().write_text(name, doc.dump(2) + "\n");
    say(r.ok ? "Saved " + eng::save_area().path_of(name) : "Not saved: " + r.error);
    // Prints what say has just stored, so the log and the screen carry the same result.
    print("editor: " + message);
  });
}

// grid_x and grid_y are recomputed on each step the open editor handles, so a value set by name
// lasts only until then; the lasting sizes are the private custom ones.
void editor::expose(eng::FieldTable<editor>& f) {
  f.add("edit_mode", &editor::edit_mode).add("display_ui", &editor::display_ui).add("view_all", &editor::view_all);
  f.add("grid_x", &editor::grid_x).add("grid_y", &editor::grid_y).add("grid_alpha", &editor::grid_alpha);
  f.add("selected_row", &editor::selected_row).add("selected_index", &editor::selected_index);
  f.add("element_selected", &editor::element_selected).add("scroll_y", &editor::scroll_y);
  f.add("scroll_cam_lock", &editor::scroll_cam_lock).add("mouse_gui", &editor::mouse_gui);
}

bool stage_editor_open() {
  // Tested first, so the editor counts as closed as soon as debug goes off, even before its own
  // step has cleared edit_mode.
  if (!global.debug) return false;
  const editor* e = eng::kind_id<editor>() == eng::kNoKind ? nullptr : eng::rt().first<editor>();
  return e && e->edit_mode;
}
