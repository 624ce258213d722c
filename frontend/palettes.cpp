/*
 * Steps and draws the list of colour sets for the first player's hero. on_step moves the
 * highlight, eases the scroll and advances both heroes' previews, and writes to global.palette
 * only when an open row is accepted. draw_overlay reads that state, paints the whole picture on a
 * surface the screen owns and copies it out in one go. It is reached through on_user(0), since
 * on_draw is empty, so the host decides when the picture appears. One row index serves the name
 * tables, the list and global.palette alike.
 */
#include "frontend/palettes.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/render_helpers.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

// Row i is drawn with palette column i + 1, so the order here has to match the hero's palette
// sprite, and moving a row changes what a stored choice means. The second text is the achievement
// asked for.
const palette_row rivold_rows[palette_rows] = {
    {"Rivold", ""},           {"Bro", "DIE"},          {"Maurice", "TOWER_1"},
    {"Outback", "TOWER_2"},   {"GameBruh", "TOWER_3"}, {"Lover", "OUTSKIRTS"},
    {"Hater", "BUZZSAW"},     {"Big Mike", "COMBO_5"}, {"Bubblegum", "COMBO_7"},
    {"Birthday Suit", "DUD"}, {"That's not funny, Rivold", "LIGHTNING"},
    {"Mmmm...", "FIRE"},      {"Off My Lawn", "THE_END"}, {"Baby Bones", "BONUS_1"},
    {"Chicken Paaam", "FOOD"}, {"Mr. Bulldops", "BONUS_2"}, {"AAAAAAAAAAAAAAAAAAAA", "KRAX_RIVOLD"},
};

// Names may repeat across the heroes under different achievements, as Bubblegum does. KRAX_RIVOLD
// is the one achievement that opens a row in both tables.
const palette_row durodod_rows[palette_rows] = {
    {"Durodod", ""},
    {"Bro 2", "TOWER_1B"},
    {"What's Not To Love", "TOWER_2B"},
    {"Dog In Da White House", "TOWER_3B"},
    {"GameGirl", "OUTSKIRTS_B"},
    {"Lover", "THE_END_B"},
    {"Pizza Stealing Heart", "WIZARD_DURODOD"},
    {"The Magic", "BONUS_1B"},
    {"Bubblegum", "BONUS_2B"},
    {"Pointy Pixels", "FOOD_B"},
    {"Rockstar", "BONUS_3B"},
    {"Yellow Mother", "BONUS_3"},
    {"Beep Boop I Am A Robot", "WIN_DEATH_30"},
    {"NGAHHH!", "WIN_DEATH_15"},
    {"You Only Live Once", "WIN_DEATH_5"},
    {"Aw Jeez", "WIN_DEATH_0"},
    {"AAAAAAAAAAAAAAAAAAAA", "KRAX_RIVOLD"},
};

// Any hero other than 1 counts as Rivold, as in palette_sprite and palette_of.
const char* hero_sprite(int hero, bool taunt) {
  if (hero == 1) return taunt ? "spr_durodod_taunt" : "spr_durodod_idle";
  return taunt ? "spr_rivold_taunt" : "spr_rivold_idle";
}

int palette_sprite(int hero) { return sprite_named(hero == 1 ? "pal_durodod" : "pal_rivold"); }

bool in_title() { return eng::rt().room_name() == "rm_title"; }

// Gates both the swap in on_step and its glyph in draw_overlay, so the prompt is not shown where
// the press would do nothing.
bool swap_allowed() { return in_title() && global.save.campaign_beat_A; }

// Advances a preview; the taunt plays once and hands back to the looping idle.
void animate(int hero, int& spr, double& ind) {
  // Dividing by sixty treats the speed as frames a second at sixty steps a second: a speed of 15
  // moves a quarter frame a step.
  ind += eng::sprite_get_speed(spr) / 60;
  if (spr == sprite_named(hero_sprite(hero, true)) && ind >= sprite_frames(spr) - 1) {
    spr = sprite_named(hero_sprite(hero, false));
    ind = 0;
  }
}

}  // namespace

const palette_row& palette_of(int hero, int row) {
  // A row outside the table gets the nearest end, so no index reads past the array.
  row = std::clamp(row, 0, palette_rows - 1);
  return hero == 1 ? durodod_rows[row] : rivold_rows[row];
}

bool palette_open(const achievement_table& a, int hero, int row) {
  const palette_row& r = palette_of(hero, row);
  // The free row is settled first, so the table is not asked about an empty name.
  return r.opened_by.empty() || a.got(r.opened_by);
}

std::string palette_label(const achievement_table& a, int hero, int row) {
  if (!palette_open(a, hero, row)) return "???";
  std::string s(palette_of(hero, row).name);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Rows are 135 apart, matching menu_sep. Near the ends the list stands still: of 17 rows, 0 to 3
// give -405, row 8 gives -1080, and 13 to 16 give -1755 - 40 = -1795.
double palette_scroll_target(int selected, int rows) {
  // The inner max keeps the upper bound from falling below 3 with fewer than seven rows, since
  // std::clamp needs its bounds in order.
  const int s = std::clamp(selected, 3, std::max(3, rows - 4));
  return -135.0 * s - (s == rows - 4 ? 40 : 0);
}

int achievements_screen::hero() const { return std::clamp(global.player_character[0], 0, 1); }

void achievements_screen::on_create() {
  const int pal = palette_sprite(0);
  // The list is cut so that its highest column, equal to rows, is at most the sprite's width less
  // 2: a width of 12 leaves 10 rows. Rivold's sprite decides for both heroes; without it all rows
  // stay.
  if (pal != eng::kNone) rows = std::clamp(eng::sprite_get_width(pal) - 2, 1, palette_rows);
  selected = std::clamp(global.palette[static_cast<size_t>(hero())], 0, rows - 1);
  // Starts on the target, so the list does not slide into place when the screen opens.
  menu_yoff = palette_scroll_target(selected, rows);
  rivold_spr = sprite_named(hero_sprite(0, false));
  durodod_spr = sprite_named(hero_sprite(1, false));
  rivold_ind = durodod_ind = static_cast<double>(eng::rng().irandom(10));
  // The callback sets timer[0] again itself, which keeps the taunts coming. Both heroes get one,
  // since a swap can bring the other into view at any time.
  timer_add([this] {
    rivold_spr = sprite_named(hero_sprite(0, true));
    durodod_spr = sprite_named(hero_sprite(1, true));
    rivold_ind = durodod_ind = 0;
    timer[0] = static_cast<int>(eng::rng().irandom_range(360, 600));
  });
  timer[0] = static_cast<int>(eng::rng().irandom_range(300, 420));
}

void achievements_screen::on_step() {
  bg_pos += 0.5;
  animate(0, rivold_spr, rivold_ind);
  animate(1, durodod_spr, durodod_ind);
  if (!deac && (input_check_pressed_all("spin") || input_check_pressed_all("back"))) {
    input_verb_consume_all("spin");
    input_verb_consume_all("back");
    deac = true;
    eng::rt().destroy(this);
  }
  // Runs before the choice below, so a new flash is first drawn at full alpha. From 1 it stays
  // above 0 for 13 steps; afterwards the values run on, and draw_overlay ignores them.
  effect_alpha -= 0.075;
  effect_scale += 0.015;
  timer_logic(0);
  // The function carries on after destroy, so this keeps a closing screen from taking another move
  // or choice.
  if (deac) return;
  const int move = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  // The remainder of a negative number is negative, so rows is added before the second one: up
  // from row 0 of 17 gives -1, then 16.
  if (move != 0) selected = ((selected + move) % rows + rows) % rows;
  if (input_check_pressed_all("jump")) {
    if (palette_open(global.achievements, hero(), selected)) {
      global.palette[static_cast<size_t>(hero())] = selected;
      play_named("snd_kaching", 1, 1.1);
      effect_alpha = 1;
      effect_scale = 1;
    } else {
      restart_named("snd_wrong");
    }
  }
  if (swap_allowed() && input_check_pressed_all(global.input_menu_special)) {
    global.player_character[0] = 1 - hero();
    // hero() now answers with the other hero, so the highlight goes to the row that one uses. The
    // clamp covers a stored row beyond a shortened list.
    selected = std::clamp(global.palette[static_cast<size_t>(hero())], 0, rows - 1);
  }
  menu_yoff = easy_smooth(menu_yoff, palette_scroll_target(selected, rows), 4);
}

void achievements_screen::on_user(int n) {
  if (n == 0) draw_overlay();
}

void achievements_screen::on_cleanup() {
  // The instance owns the surface. Setting surf to -1 afterwards keeps a second call from freeing
  // it again.
  if (surf >= 0 && eng::surface_exists(surf)) eng::surface_free(surf);
  surf = -1;
}

void achievements_screen::draw_overlay() {
  // Made at the first draw and again whenever it is reported gone, so no frame may rely on what an
  // earlier one painted.
  if (surf < 0 || !eng::surface_exists(surf)) surf = eng::surface_create(1920, 1080);
  eng::surface_set_target(surf);
  eng::draw_clear_alpha(eng::c_black, 0);
  const int who = hero();
  const int bg = sprite_named("spr_results_bg");
  if (bg != eng::kNone) {
    const double w = eng::sprite_get_width(bg), h = eng::sprite_get_height(bg);
    // The offset stays within one tile, and taking off a whole tile starts the tiling outside the
    // top left corner, so scrolling opens no gap. With w 200 and bg_pos 250, ox is 50 - 200 =
    // -150.
    const double ox = std::floor(std::fmod(bg_pos, w)) - w, oy = std::floor(std::fmod(bg_pos * 0.5, h)) - h;
    for (double y = oy; y < 1080; y += h)
      for (double x = ox; x < 1920; x += w) eng::draw_sprite(bg, 1, x, y);
  }
  const bool glyph = swap_allowed() && !global.input_menu_special_glyph.empty();
  const int pal = palette_sprite(who);
  const int spr = who == 1 ? durodod_spr : rivold_spr;
  const double ind = who == 1 ? durodod_ind : rivold_ind;
  const double px = 475, py = glyph ? 640 : 655;
  // The large preview wears the palette in use, not the highlighted row, so it changes only on a
  // choice or a swap.
  const int column = global.palette[static_cast<size_t>(who)] + 1;
  bool swapped = pal_swap(pal, 0, column);
  eng::draw_sprite_ext(spr, ind, px, py, 2.5, 2.5, 0, eng::c_white, 1);
  if (swapped) eng::shader_reset();
  if (effect_alpha > 0) {
    const int flash = eng::shader_find("sha_flash");
    if (flash != eng::kNone) eng::shader_set(flash);
    const double k = 2.5 * effect_scale;
    // Moves the growing copy down by half the height it gains, before the 2.5 scale: height 100 at
    // effect_scale 1.1 gives 5.
    const double dy = (spr == eng::kNone ? 0 : eng::sprite_get_height(spr)) * (effect_scale - 1) / 2;
    eng::draw_sprite_ext(spr, ind, px, py + dy, k, k, 0, eng::c_white, effect_alpha);
    if (flash != eng::kNone) eng::shader_reset();
  }
  if (glyph) draw_glyph(global.input_menu_special_glyph[0], 431, 660, 1.15, 1);

  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_center);
  eng::draw_set_valign(eng::fa_top);
  const int idle = sprite_named(hero_sprite(who, false));
  const int bar = sprite_named("spr_paused_bar");
  for (int i = 0; i < rows; ++i) {
    const double y = 555 + menu_yoff + menu_sep * i;
    // Skips rows well off the 1080-high surface. With the scroll at -405, row 0 is at 150, row 7
    // at 1095 is the last drawn, and row 8 at 1230 is skipped.
    if (y < -100 || y > 1180) continue;
    const bool lit = i == selected;
    const double f = lit ? 1.15 : 1;
    const bool open = palette_open(global.achievements, who, i);
    const double fx = 1445 - 320 - (lit ? 40 : 0);
    swapped = pal_swap(pal, 0, i + 1);
    eng::draw_sprite_ext(idle, 8, fx, y + 48, 0.91, 0.91, 0, eng::c_white, 1);
    if (swapped) eng::shader_reset();
    if (!open) {
      const int flash = eng::shader_find("sha_flash");
      if (flash != eng::kNone) eng::shader_set(flash);
      eng::draw_sprite_ext(idle, 8, fx, y + 48, 0.91, 0.91, 0, eng::c_black, 1);
      if (flash != eng::kNone) eng::shader_reset();
    }
    eng::draw_sprite_ext(bar, 0, 1445, y, f, 1.1 * f, 0, eng::c_white, 1);
    const std::string label = palette_label(global.achievements, who, i);
    const double width = eng::string_width(label);
    // Squeezes long labels in width only: one 380 wide gets 0.5, while its height stays that of
    // the other rows.
    const double q = width > 190 ? 190 / width : 1;
    eng::draw_set_colour(eng::c_white);
    // Centred on the bar: our font is taller than the bar's top-aligned label allows.
    eng::draw_set_valign(eng::fa_middle);
    eng::draw_text_transformed(1445, y + 2, label, 2.5 * f * q, 2.5 * f, 0);
    eng::draw_set_valign(eng::fa_top);
    // Comes after the label, so an unlit row's text is darkened together with its bar.
    if (!lit) eng::draw_sprite_ext(bar, 0, 1445, y, f, 1.1 * f, 0, eng::c_black, 0.35);
  }
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(1);
  // The bands cover rows that scroll past the top and bottom, so they must follow the list and
  // come before the title and hints drawn on them.
  eng::draw_rectangle(0, 0, 1920, 80, false);
  eng::draw_rectangle(0, 1000, 1920, 1080, false);
  const bool keyboard = eng::input().sources().uses_keyboard(0);
  const struct {
    char glyph;
    double x;
    const char* word;
  } hints[] = {{'Z', 650, "SELECT"}, {keyboard ? 'X' : 'B', 1100, "BACK"}};
  eng::draw_set_halign(eng::fa_left);
  for (const auto& h : hints) {
    draw_glyph(h.glyph, h.x, 1010, 0.9, 0.9);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(h.x + 68, 1010 + 16, h.word, 2.25, 2.25, 0);
  }
  eng::draw_set_halign(eng::fa_center);
  eng::draw_text_transformed(960, 25, "PALETTES", 3, 3, 0);
  eng::draw_set_halign(eng::fa_left);
  eng::surface_reset_target();
  const bool blend = eng::gpu_get_blendenable();
  // With blending off, the surface's pixels replace the target's, so its clear parts do not let
  // the picture beneath show through. The old setting is put back for later drawing.
  eng::gpu_set_blendenable(false);
  eng::draw_surface(surf, 0, 0);
  eng::gpu_set_blendenable(blend);
}

void achievements_screen::expose(eng::FieldTable<achievements_screen>& f) {
  f.add("selected", &achievements_screen::selected).add("deac", &achievements_screen::deac);
}

void register_palettes_kinds() { eng::KindRegistry::get().add<achievements_screen, eng::Instance>("achievements"); }
