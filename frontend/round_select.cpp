/*
 * Runs a paged list of rooms from which a beaten round can be started again. The page tables name
 * side A rooms only; side B names are derived from them, and the save's list of beaten rooms
 * decides what is readable and playable. on_step moves the cursor, starts a round or closes the
 * list, while draw_overlay, reached through user event 0, paints it and looks up the score of the
 * lit row. Each page keeps its own cursor row for as long as the list is open.
 */
#include "frontend/round_select.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "objects/by_name.h"
#include "round/round_rooms.h"
#include "round/stagestart.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/persistent.h"
#include "shell/save_data.h"
#include "shell/text_shake.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// The order matters: the first room of a page decides whether its header is revealed, and the page
// and row indexes are what the globals remember. The headers below must follow the same page
// order.
const std::vector<std::string> pages[round_select_pages] = {
    {"rm_round_1", "rm_round_2", "rm_round_3", "rm_round_4", "rm_round_5", "rm_round_6", "rm_round_7_1"},
    {"rm_round_8", "rm_round_9", "rm_round_10", "rm_mall_extra1", "rm_round_11", "rm_round_12", "rm_round_13",
     "rm_round_14_1"},
    {"rm_round_15", "rm_round_16", "rm_round_17", "rm_round_18", "rm_factory_extra1", "rm_round_19", "rm_round_20",
     "rm_round_21_1"},
    {"rm_outskirts_1", "rm_outskirts_2", "rm_outskirts_3", "rm_final_scroll"},
    {"rm_bonus_1", "rm_bonus_2", "rm_bonus_3"},
};
const char* const headers[round_select_pages] = {"ACT I: New York", "ACT II: Mall", "ACT III: Factory",
                                                 "ACT IV: Outskirts", "BONUS"};
const char* const hidden_headers[round_select_pages] = {"ACT I: ???", "ACT II: ???", "ACT III: ???", "ACT IV: ???",
                                                        "???"};
// Must match the position of the bonus rooms in the page table, since both the labels and the food
// icons depend on it.
constexpr int bonus_page = 4;
const char* const finale = "rm_final_scroll";

bool beaten(const save_data& s, const std::string& room) { return value_in_list(s.stages_beat, room); }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Falls back to the pixel font when there is no persistent instance or its font id is negative.
int outline_font() {
  if (const persistent* p = eng::rt().first<persistent>(); p && p->fonts.font_pixel_outline >= 0)
    return p->fonts.font_pixel_outline;
  return pixel_font();
}

int alarm_font() {
  if (const persistent* p = eng::rt().first<persistent>(); p && p->fonts.font_alarm >= 0) return p->fonts.font_alarm;
  return pixel_font();
}

}  // namespace

const std::vector<std::string>& round_select_page(int page) {
  // Any page number is accepted: -1 gives the first page and 99 the last.
  return pages[std::clamp(page, 0, round_select_pages - 1)];
}

std::string round_select_side_b(const std::string& room) {
  if (room == finale) return room + "_b";
  // Puts a "b" right after the first part found: "rm_round_7_1" becomes "rm_round_b7_1" and
  // "rm_mall_extra1" becomes "rm_mall_extrab1". The finale takes "_b" at its end instead, and a
  // name with none of the parts comes back unchanged.
  for (const char* part : {"round_", "outskirts_", "bonus_", "extra"}) {
    const size_t at = room.find(part);
    if (at != std::string::npos) return room.substr(0, at + std::string(part).size()) + "b" + room.substr(at + std::string(part).size());
  }
  return room;
}

std::string round_select_room(int page, int row, bool bside) {
  const std::vector<std::string>& rows = round_select_page(page);
  const std::string& a = rows[static_cast<size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))];
  return bside ? round_select_side_b(a) : a;
}

std::string round_select_header(int page, const save_data& save) {
  page = std::clamp(page, 0, round_select_pages - 1);
  // Only the side A name of the first room is asked about, so a header looks the same on both
  // sides.
  return beaten(save, pages[page].front()) ? upper(headers[page]) : hidden_headers[page];
}

std::string round_select_label(int page, int row, bool bside, const save_data& save) {
  const std::string room = round_select_room(page, row, bside);
  if (!beaten(save, room)) return "???";
  // Compared by the side A name from the page table, so one test serves both sides. Unlike the
  // room lookup above, this indexes directly, so the row must lie on the page.
  if (round_select_page(page)[static_cast<size_t>(row)] == finale) return bside ? "FINALE B" : "FINALE";
  const bool bonus = page == bonus_page;
  // The looked-up number is shown one higher: a result of 4 reads "ROUND 5", or "ROUND 5B" on side
  // B.
  const int n = (bonus ? get_bonus(room) : get_round(room)) + 1;
  return std::string(bonus ? "BONUS " : "ROUND ") + std::to_string(n) + (bside ? "B" : "");
}

bool round_select_has_food(int page, int row) {
  // Checked before the row lookup because round_select_page would clamp a wrong page to a real one
  // and answer for that instead.
  if (page < 0 || page >= bonus_page) return false;
  const std::string& room = round_select_page(page)[static_cast<size_t>(row)];
  return room != finale && room != "rm_round_7_1" && room != "rm_round_14_1" && room != "rm_round_21_1";
}

void roundselect::on_create() {
  selected.fill(0);
  // The page has to be settled first, because the remembered row is then limited to the length of
  // that page.
  menu = std::clamp(global.round_select_menu, 0, round_select_pages - 1);
  const int rows = static_cast<int>(round_select_page(menu).size());
  selected[static_cast<size_t>(menu)] = std::clamp(global.round_select_selected, 0, rows - 1);
  // Debug play marks the rooms of both sides as beaten in global.save itself. Testing each one
  // first keeps duplicates out of the list.
  if (global.debug)
    for (int p = 0; p < round_select_pages; ++p)
      for (int r = 0; r < static_cast<int>(round_select_page(p).size()); ++r)
        for (bool b : {false, true})
          if (!beaten(global.save, round_select_room(p, r, b))) global.save.stages_beat.push_back(round_select_room(p, r, b));
}

void roundselect::on_step() {
  // This refers to the row of the page shown when the step began. The page may change further
  // down, which is why the row is fetched again there.
  int& row = selected[static_cast<size_t>(menu)];
  if (!deac && input_check_pressed_all("jump")) {
    const std::string room = round_select_room(menu, row, global.bside);
    if (beaten(global.save, room)) {
      // Remembers the choice so that on_create can open the list at the same place next time.
      global.round_select_menu = menu;
      global.round_select_selected = row;
      room_goto_triangles(room, 60);
      // Comes before the purchase sound, which would otherwise be silenced with the rest.
      eng::audio().stop_all();
      restart_named("snd_kaching");
      deac = true;
    } else {
      restart_named("snd_wrong");
    }
  }
  if (deac) return;
  if (global.save.campaign_beat_A && input_check_pressed_all(global.input_menu_special)) {
    // Switches between characters 0 and 1; any value other than 1 becomes 1.
    global.player_character[0] = global.player_character[0] == 1 ? 0 : 1;
    bar_shake = 1;
    // The previous line is cut off so that quick presses do not stack voices.
    if (voice_play != eng::kNone) eng::audio().stop(voice_play);
    voice_play = eng::kNone;
    if (global.voice_clips) {
      const int s = sound_named(global.player_character[0] == 1 ? "voice_durodod_ohok" : "voice_rivold_ohmygod");
      if (s != eng::kNone) voice_play = eng::audio().play(s, 50, false);
    }
  }
  const int page_move = static_cast<int>(input_check_pressed_all("right")) - static_cast<int>(input_check_pressed_all("left"));
  // Pages stop at both ends, while rows wrap around.
  menu = std::clamp(menu + page_move, 0, round_select_pages - 1);
  const int rows = static_cast<int>(round_select_page(menu).size());
  const int row_move = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  int& r = selected[static_cast<size_t>(menu)];
  // Adding rows before the second modulo handles a step up from the top: with 7 rows, -1 becomes
  // 6. It also brings the row into range.
  r = ((r + row_move) % rows + rows) % rows;
  if (input_check_pressed_all("spin") || input_check_pressed_all("back")) {
    // Used up so that the press that closes the list is not also read by what lies beneath it.
    input_verb_consume_all("spin");
    input_verb_consume_all("back");
    deac = true;
    eng::rt().destroy(this);
    return;
  }
  // Falls by 1/15 per step, so a shake started at 1 dies out in 15 steps.
  bar_shake = approach(bar_shake, 0, 1.0 / 15);
}

void roundselect::on_user(int n) {
  if (n == 0) draw_overlay();
}

void roundselect::draw_overlay() {
  const save_data& s = global.save;
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_colour(eng::c_white);
  eng::draw_set_alpha(1);
  eng::draw_set_font(outline_font());
  // A little under the nominal 2.75: our outlined font is taller, and the page dots sit below.
  eng::draw_text_transformed(1445, 85, round_select_header(menu, s), 2.4, 2.4, 0);

  constexpr int n = round_select_pages;
  // Centres the row of dots on 1445. With 5 pages the offset is (52 + 156) / 2 = 104, so they run
  // from 1341 to 1549.
  const double dots_x = 1445 - (13.0 * (n - 1) + 52.0 * (n - 2)) / 2;
  for (int p = 0; p < n; ++p) eng::draw_circle(dots_x + 52.0 * p, 165, p == menu ? 21 : 13, false);

  const int panel = sprite_named("spr_ui_highscore");
  const double pw = panel == eng::kNone ? 400 : eng::sprite_get_width(panel);
  const double px = 970 + pw / 2 + 18;
  eng::draw_sprite_ext(panel, 0, px, 205, 1.175, 1.175, 0, eng::c_white, 1);
  eng::draw_set_font(alarm_font());
  eng::draw_set_halign(eng::fa_left);
  // A brighter red marks a round that has a score. round_dollars comes from the row loop below, as
  // the previous draw left it.
  const int red = eng::make_colour_hsv(0, 255, round_dollars > 0 ? 240 : 170);
  eng::draw_set_colour(red);
  eng::draw_text_transformed(px + 168, 234, string_add_zeros(std::max(0.0, round_dollars), 3, 2), 0.987, 0.987, 0);
  eng::draw_set_colour(eng::c_white);

  const int bar = sprite_named("spr_paused_bar");
  const int food = sprite_named("spr_food");
  const int rows = static_cast<int>(round_select_page(menu).size());
  for (int i = 0; i < rows; ++i) {
    const double y = 355 + 83.0 * i;
    const std::string room = round_select_room(menu, i, global.bside);
    const bool lit = i == selected[static_cast<size_t>(menu)];
    if (lit) {
      // A round without an entry counts as 0, which the panel shows in the darker red.
      const auto it = s.round_highscores.find(room);
      round_dollars = it == s.round_highscores.end() ? 0 : it->second;
    }
    const double b = lit ? 1.1 : 1;
    eng::draw_sprite_ext(bar, 0, 1459, y, 0.9 * b, b, 0, eng::c_white, 1);
    if (!lit) eng::draw_sprite_ext(bar, 0, 1459, y, 0.9 * b, b, 0, eng::c_black, 0.15);
    if (round_select_has_food(menu, i) && value_in_list(s.round_foods, room))
      eng::draw_sprite_ext(food, 0, 1459 + 305, y, 0.95, 0.95, 0, eng::c_white, 1);
    eng::draw_set_font(pixel_font());
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_valign(eng::fa_middle);
    eng::draw_text_transformed(1459, y + 2, round_select_label(menu, i, global.bside, s), 2.5 * b * 0.95, 2.5 * b * 0.95, 0);
    eng::draw_set_valign(eng::fa_top);
    // This second layer also darkens the label, which the first one at 0.15 lies under. Together
    // they leave the bar 0.85 * 0.7, about 60%, of its brightness.
    if (!lit) eng::draw_sprite_ext(bar, 0, 1459, y, 0.9 * b, b, 0, eng::c_black, 0.3);
  }
  eng::draw_set_halign(eng::fa_left);

  if (s.campaign_beat_A) {
    // bar_shake scales the random offset: at 0.5 it reaches at most 4 pixels either way, and at 0
    // the icons rest. The key glyph and the character icon share the offsets and so move as one.
    glyph_shakeX = bar_shake * static_cast<double>(eng::rng().irandom_range(-8, 8));
    glyph_shakeY = bar_shake * static_cast<double>(eng::rng().irandom_range(-8, 8));
    if (!global.input_menu_special_glyph.empty())
      draw_glyph(global.input_menu_special_glyph[0], 1100 + 578 + glyph_shakeX, 227 + glyph_shakeY, 1, 1);
    eng::draw_sprite(sprite_named("spr_title_charswap"), global.player_character[0], 1747 + glyph_shakeX, 211 + glyph_shakeY);
  }
}

void roundselect::expose(eng::FieldTable<roundselect>& f) {
  f.add("menu", &roundselect::menu).add("deac", &roundselect::deac);
}

void register_round_select_kinds() { eng::KindRegistry::get().add<roundselect, eng::Instance>("roundselect"); }
