// The stage editor's drawing: the elements in the room, and over the GUI the palette, the timeline
// panel, the chosen element's options, the toggle and path bars and the open question.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "engine/path/path.h"
#include "objects/by_name.h"
#include "objects/zok_colours.h"
#include "round/controller.h"
#include "round/editor.h"
#include "round/stage_file.h"
#include "shell/game_globals.h"

namespace {

// Must equal the value in editor.cpp: that one decides which panel a click belongs to, this one
// where the panels are drawn.
constexpr double kView = 1408;

// Gives kNone for a row outside the palette, such as the -4 of an empty selection, instead of
// reading past the list.
int row_sprite(const editor& ed, int row) {
  return row >= 0 && row < static_cast<int>(ed.row_spr.size()) ? ed.row_spr[static_cast<size_t>(row)] : eng::kNone;
}

// Chosen and hovered things blink.
bool flashing() { return static_cast<int64_t>(eng::clock().current_time_ms() / 150) % 2 == 0; }

// The editor's text: the default font at a size that leaves the room in view.
void small_text(double x, double y, const std::string& s) { eng::draw_text_transformed(x, y, s, 1.2, 1.2, 0); }

// White for a colour number that has no entry.
int zok_colour(int col) { return col_to_rgb(col).value_or(eng::c_white); }

// How far ahead of its time an element acts, drawn under it on the timeline.
void draw_lead(const stage_element& e, double x, double y) {
  // A strip 3 px wide that begins `from` px below the element. One pixel is one frame here, so the
  // length can be read against the second marks.
  auto bar = [&](double from, double length, int colour) {
    eng::draw_set_colour(colour);
    eng::draw_rectangle(x - 1, y + from, x + 2, y + from + length, false);
  };
  // Speeds 2, 1 and 0 give bars of 41, 118 and 178 frames, so the quickest setting has the
  // shortest one.
  if (e.row == 0) bar(0, e.spd == 2 ? 41 : e.spd == 1 ? 118 : 178, zok_colour(e.ind));
  else if (e.row == 1 && e.ind == 1) bar(0, 176, eng::c_white);
  else if (e.row == 4 && e.ind == 0 && e.wait > 30) bar(0, e.wait, eng::c_white);
  else if (e.row == 5 && e.ind == 0) {
    // Two parts end to end: white for frames 0 to 90, then green from 90 to 114.
    bar(0, 90, eng::c_white);
    bar(90, 24, eng::make_colour_rgb(0, 255, 0));
  } else if (e.row == 5 && e.ind == 1) bar(0, e.length * 60, eng::c_white);
}

// The path as a line through 48 of its points.
void draw_path_line(int path) {
  eng::draw_set_colour(eng::c_white);
  for (int k = 0; k < 48; ++k) {
    // Neighbouring segments share a point, and the last ends at exactly 1, so the line reaches the
    // end of the path.
    const double a = k / 48.0, b = (k + 1) / 48.0;
    eng::draw_line(eng::path_get_x(path, a), eng::path_get_y(path, a), eng::path_get_x(path, b), eng::path_get_y(path, b));
  }
}

// Meant for row 0, where `ind` is the colour; the fat flag picks the other set of sprites.
std::string zok_sprite_of(const stage_element& e) {
  const zok_looks looks = e.fat ? zok_looks_fat(e.ind) : zok_looks_plain(e.ind);
  return looks.idle;
}

}  // namespace

void editor::on_draw() {
  if (!edit_mode) return;
  for (size_t i = 0; i < global.elements.size(); ++i) {
    const bool is_chosen = static_cast<int>(i) == element_selected;
    // The chosen element is drawn even when view_all is off, and view_all adds the rest at half
    // strength.
    if (!is_chosen && !view_all) continue;
    const stage_element& e = global.elements[i];
    // The stored position is the fallback: it is used without a path, and also when the path's
    // name is not found.
    double x = e.x, y = e.y;
    if (!e.mypath.empty()) {
      const int path = eng::path_find(e.mypath);
      if (path != eng::kNone) {
        x = eng::path_get_x(path, e.path_pos);
        y = eng::path_get_y(path, e.path_pos);
        draw_path_line(path);
      }
    }
    const double alpha = is_chosen ? 1 : 0.5;
    // Drawn before the element's own picture so that it lies behind it.
    if (e.row == 1 && e.ind == 1) eng::draw_sprite_ext(sprite_named("spr_barrel"), 0, x, y, 1, 1, 0, eng::c_white, 0.3);
    if (e.row == 0) {
      eng::draw_sprite_ext(sprite_named(zok_sprite_of(e)), 0, x, y, 1, 1, 0, eng::c_white, alpha);
    } else {
      // Only cells of row 2 from 6 up and those of row 7 take a tint, and only once a colour has
      // been set; others keep their own colours.
      const int tint = (e.has_col && ((e.row == 2 && e.ind >= 6) || e.row == 7)) ? zok_colour(e.col) : eng::c_white;
      const double xs = e.row == 3 ? e.facing : 1;
      // Palette pictures are drawn from a corner, so half of their 68 px is subtracted to centre
      // them. With facing -1 the picture extends left from its origin, so it starts at x + 34 and
      // still covers x - 34 to x + 34.
      eng::draw_sprite_ext(row_sprite(*this, e.row), e.ind, x - 34 * xs, y - 34, xs, 1, 0, tint, alpha);
    }
    if (e.wings) eng::draw_sprite_ext(sprite_named("spr_wing"), 0, x - 48, y - 50, 1, 1, 0, eng::c_white, alpha);
  }
  // Where the chosen element would go: a faint copy at the grid point under the mouse.
  const stage_element* e = const_cast<editor*>(this)->chosen();
  const eng::Mouse& m = eng::input().mouse();
  // Follows the conditions under which room_mouse would move the element: not on a path, and the
  // mouse over neither the palette, the toggles nor the timeline.
  if (!e || !e->mypath.empty() || mouse_gui || m.x() >= kView) return;
  const int cam = eng::view_camera(0);
  // The same scaling and rounding as in room_mouse. Change both together, or the copy will not
  // show where the click lands.
  const double rx = eng::camera_get_view_x(cam) + m.x() * eng::camera_get_view_width(cam) / kView;
  const double ry = eng::camera_get_view_y(cam) + m.y() * eng::camera_get_view_height(cam) / 1080;
  const double sx = std::round(rx / grid_x) * grid_x, sy = std::round(ry / grid_y) * grid_y;
  eng::draw_sprite_ext(row_sprite(*this, e->row), e->ind, sx - 34, sy - 34, 1, 1, 0, eng::c_white, 0.35);
  if (e->row == 1 && e->ind == 1) eng::draw_sprite_ext(sprite_named("spr_barrel"), 0, sx, sy, 1, 1, 0, eng::c_white, 0.0525);
}

// Later calls cover earlier ones, so the question comes last, on top of all the panels. Colour and
// alpha are put back at the end so that what is drawn afterwards does not inherit them.
void editor::on_draw_gui() {
  if (!edit_mode) return;
  eng::draw_set_font(-1);  // the plain font: the round's fonts lack lower case or letters
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  draw_timeline();
  if (display_ui) draw_palette();
  draw_chosen_info();
  draw_bars();
  if (!message.empty()) {
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(10, 940, message, 1.5, 1.5, 0);
  }
  prompt.draw();
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(1);
}

void editor::draw_palette() const {
  const eng::Mouse& m = eng::input().mouse();
  // A miss leaves both at -1, which matches no cell, so nothing lights up.
  int hover_row = -1, hover_index = -1;
  palette_cell_at(m.x(), m.y(), &hover_row, &hover_index);
  const int column = sprite_named("spr_editor_column");
  for (int r = 0; r < static_cast<int>(row_spr.size()); ++r) {
    const int spr = row_spr[static_cast<size_t>(r)];
    const int cells = spr == eng::kNone ? 0 : eng::sprite_get_number(spr);
    for (int i = 0; i < cells; ++i) {
      const double x = 10 + 72 * i, y = 10 + 72 * r;
      // Each cell is built in layers: column frame 1 below the picture, frame 0 above it, and
      // frame 2 faintly over both when the cell is hovered or selected.
      eng::draw_sprite(column, 1, x, y);
      if (r == 2 && i == 1) {
        const int food = sprite_named("spr_food");
        // This cell shows the current round's food instead of the palette picture. The round is
        // held to the last frame, so round 12 with 10 frames shows frame 9; a missing sprite
        // counts as one frame.
        const int frames = food == eng::kNone ? 1 : std::max(1, eng::sprite_get_number(food));
        eng::draw_sprite_ext(food, std::clamp(global.round, 0, frames - 1), x + 34, y + 34, 0.7, 0.7, 0, eng::c_white, 1);
      } else {
        eng::draw_sprite(spr, i, x, y);
      }
      eng::draw_sprite(column, 0, x, y);
      const bool lit = (r == hover_row && i == hover_index) || (r == selected_row && i == selected_index);
      if (lit) eng::draw_sprite_ext(column, 2, x, y, 1, 1, 0, eng::c_white, 0.3);
    }
  }
  // How many ZOKs of the first three colours the stage drops.
  int counts[3] = {0, 0, 0};
  // The range test keeps other colours from indexing outside the three counters.
  for (const stage_element& e : global.elements)
    if (e.row == 0 && e.ind >= 0 && e.ind < 3) ++counts[e.ind];
  // Comes after the cells, so each count sits over the corner of its colour's cell in the top row.
  for (int c = 0; c < 3; ++c) {
    const double x = 10 + 72 * c;
    eng::draw_set_colour(eng::c_black);
    eng::draw_rectangle(x, 10, x + 30, 32, false);
    eng::draw_set_colour(eng::c_white);
    small_text(x + 4, 12, std::to_string(counts[c]));
  }
  // The chosen cell's table entry and its object's picture.
  if (selected_row >= 0) {
    const auto& table = asset_obj_table();
    // The index is the clicked cell's number, so a palette row needs a table entry for each frame
    // of its sprite.
    const std::string& entry = table[static_cast<size_t>(selected_row)][static_cast<size_t>(selected_index)];
    eng::draw_set_halign(eng::fa_right);
    eng::draw_text_transformed(1398, 10, entry, 1.5, 1.5, 0);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_sprite(row_sprite(*this, selected_row), selected_index, kView - 78, 40);
  }
}

void editor::draw_timeline() const {
  eng::draw_set_colour(eng::c_black);
  eng::draw_rectangle(kView, 0, 1920, 1080, false);
  const int bracket = sprite_named("spr_editor_bracket");
  // Covers seconds 0 to 240 and skips marks outside the screen. With scroll_y -600, second 10 lies
  // at y 0. The 20 px margin lets a mark slide off the edge before it disappears.
  for (int s = 0; s <= 240; ++s) {
    const double y = s * 60 + scroll_y;
    if (y < -20 || y > 1100) continue;
    eng::draw_set_colour(eng::make_colour_rgb(60, 60, 80));
    eng::draw_line(kView, y, 1846, y);
    eng::draw_sprite(bracket, 0, 1846, y);
    if (s % 5 == 0) {
      eng::draw_set_colour(eng::c_white);
      small_text(1846 + 44, y - 8, std::to_string(s));
    }
  }
  // The white line is the controller's current time and the red one the camera's. Red is drawn
  // second, so it covers the white one when the two agree.
  if (const controller* c = eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>()) {
    eng::draw_set_colour(eng::c_white);
    eng::draw_line(kView, static_cast<double>(c->durodod_timer) + scroll_y, 1920, static_cast<double>(c->durodod_timer) + scroll_y);
  }
  eng::draw_set_colour(eng::c_red);
  eng::draw_line(kView, static_cast<double>(camera_timestamp) + scroll_y, 1920, static_cast<double>(camera_timestamp) + scroll_y);

  const eng::Mouse& m = eng::input().mouse();
  // Elements react to the mouse only inside the panel; elsewhere -1 matches no index.
  const int hover = m.x() >= kView ? element_at(m.x(), m.y()) : -1;
  for (size_t i = 0; i < global.elements.size(); ++i) {
    const stage_element& e = global.elements[i];
    const double y = static_cast<double>(e.timestamp) + scroll_y;
    // The wide upper margin keeps an element whose picture has scrolled off the top but whose bar,
    // up to 178 px for row 0, still reaches into view.
    if (y < -200 || y > 1120) continue;
    draw_lead(e, e.cx, y);
    const bool lit = static_cast<int>(i) == element_selected || static_cast<int>(i) == hover;
    // A chosen or hovered element switches between 0.3 and 0.8 each 150 ms, while the others stay
    // at 0.8.
    const double alpha = lit && flashing() ? 0.3 : 0.8;
    eng::draw_sprite_ext(row_sprite(*this, e.row), e.ind, e.cx - 34, y - 34, 1, 1, 0, eng::c_white, alpha);
    // Icons for what the element carries.
    double ix = e.cx + 20;
    auto icon = [&](const std::string& text) {
      eng::draw_set_colour(eng::c_yellow);
      small_text(ix, y - 15, text);
      // Moves on by 12 px for each character plus a 6 px gap, so "L12" takes 42 px and the next
      // icon does not overlap it.
      ix += 12.0 * static_cast<double>(text.size()) + 6;
    };
    if (!e.mypath.empty()) icon("P");
    if (e.land_id >= 0) icon(std::string("L").append(std::to_string(e.land_id)));
    if (e.wings) icon("W");
    if (e.fat) icon("F");
    if (e.chute) icon("C");
    if (e.toggle_pause) icon("T");
  }
  // A faint copy of the chosen cell where a click would put it.
  if (selected_row >= 0 && m.x() >= kView && hover < 0) {
    // Uses the column and time steps of timeline_mouse. Nothing is shown over an existing element,
    // because a click there would choose it instead of placing one.
    const double cx = std::clamp(std::round(m.x() / 20.0) * 20.0, 1460.0, 1800.0);
    const double step = eng::input().keyboard().held(eng::vk::shift) ? 30 : 60;
    const double t = std::round((m.y() - scroll_y) / step) * step;
    eng::draw_sprite_ext(row_sprite(*this, selected_row), selected_index, cx - 34, t + scroll_y - 34, 1, 1, 0,
                         eng::c_white, 0.4);
  }
}

// Shows the values that space_key edits, right-aligned near the edge of the play view. The
// alignment goes back to left at the end because the later drawing counts on it.
void editor::draw_chosen_info() const {
  const stage_element* e = const_cast<editor*>(this)->chosen();
  if (!e) return;
  eng::draw_set_halign(eng::fa_right);
  eng::draw_set_colour(eng::c_white);
  if (e->row == 4 && e->ind == 0) {
    eng::draw_text_transformed(1398, 10, "Channel:" + std::to_string(static_cast<int>(e->channel)), 1.5, 1.5, 0);
    eng::draw_text_transformed(1398, 35, "Wait:" + std::to_string(static_cast<int>(e->wait)), 1.5, 1.5, 0);
  }
  if (e->has_spr_change) {
    // Red marks a name for which no sprite is found, so a typing mistake shows at once.
    eng::draw_set_colour(sprite_named(e->spr_change) == eng::kNone ? eng::c_red : eng::c_white);
    eng::draw_text_transformed(1398, 10, e->spr_change, 1.5, 1.5, 0);
  }
  eng::draw_set_colour(eng::c_white);
  if (e->row == 5 && e->ind == 1) eng::draw_text_transformed(1398, 10, std::to_string(e->length) + "s", 1.5, 1.5, 0);
  if (e->row == 5 && e->ind == 2) eng::draw_text_transformed(1398, 10, "hspd: " + std::to_string(e->hspd), 1.5, 1.5, 0);
  if (e->row == 6 && e->ind == 0) {
    // The same signal for a sound name that the audio engine does not know.
    eng::draw_set_colour(eng::audio().find_sound(e->snd) != eng::kNone ? eng::c_white : eng::c_red);
    eng::draw_text_transformed(1398, 10, "Clip: " + e->snd, 1.5, 1.5, 0);
  }
  eng::draw_set_halign(eng::fa_left);
}

void editor::draw_bars() const {
  const stage_element* e = const_cast<editor*>(this)->chosen();
  if (!e) return;
  const eng::Mouse& m = eng::input().mouse();
  // The same rows as in toggle_at, so the bar is visible exactly when its cells can be clicked.
  if (display_ui && (e->row == 0 || e->row == 2 || e->row == 7)) {
    const int toggles = sprite_named("spr_editor_toggles");
    const int column = sprite_named("spr_editor_column");
    // In the order of toggle_text and of the flags in palette_mouse; the toggle sprite's frames
    // are drawn by the same index. Options that are off are drawn at 0.35.
    const bool flags[] = {e->wings, e->fat, e->toggle_pause, e->chute};
    for (int i = 0; i < 4; ++i) {
      const double x = 10 + 72 * i;
      eng::draw_sprite(column, 1, x, 1002);
      eng::draw_sprite_ext(toggles, i, x, 1002, 1, 1, 0, eng::c_white, flags[i] ? 1 : 0.35);
      eng::draw_sprite(column, 0, x, 1002);
    }
    if (const int t = toggle_at(m.x(), m.y()); t >= 0) {
      eng::draw_set_colour(eng::c_white);
      eng::draw_text_transformed(10, 970, toggle_text[static_cast<size_t>(t)], 1.5, 1.5, 0);
    }
  }
  if (!e->mypath.empty()) {
    eng::draw_set_colour(eng::make_colour_rgb(24, 24, 32));
    // The same rectangle as over_path_bar tests, so the wheel moves the element along its path
    // just where this panel is drawn.
    eng::draw_rectangle(1011, 1006, 1011 + 397, 1006 + 74, false);
    eng::draw_set_colour(eng::make_colour_rgb(110, 110, 120));
    eng::draw_rectangle(1034, 1046, 1034 + 355, 1046 + 16, false);
    eng::draw_set_colour(eng::c_white);
    // The knob is 14 px wide on a 355 px track, which leaves 341 px of travel. At path_pos 1 it
    // spans 1375 to 1389 and ends flush with the track; at 0.5 it starts at 1204.5.
    const double kx = 1034 + 341 * e->path_pos;
    eng::draw_rectangle(kx, 1041, kx + 14, 1041 + 26, false);
    char text[48];
    std::snprintf(text, sizeof text, "path_pos: %.2f / 1.00", e->path_pos);
    small_text(1034, 1017, text);
  }
}
