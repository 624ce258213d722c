/*
 * Shows the table of best runs, either as the end of a campaign or as a viewer over the title;
 * on_create picks the mode from the room name. After a campaign it settles the save first, then
 * places the run's dollars in the table. A run that gets in goes through step_entry, which edits
 * its row in place and writes the table after the third letter. The done flag separates entry from
 * leaving: confirming has no effect before it is set. Both modes share draw_overlay, reached by
 * different events.
 */
#include "frontend/results.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "engine/io/file_area.h"
#include "engine/core/rng.h"
#include "frontend/results_table.h"
#include "objects/by_name.h"
#include "shell/achievements.h"
#include "shell/game_globals.h"
#include "shell/glyphs.h"
#include "shell/persistent.h"
#include "shell/render_helpers.h"
#include "shell/text_shake.h"
#include "shell/transitions.h"
#include "shell/verbs.h"

namespace {

// Table rows have the indexes 0 to 9, so index 10 is free to stand for the player's row below
// them.
constexpr int you_row = static_cast<int>(highscore_rows_shown);
// Our pixel font stands a line taller than the table's 74-px rows leave room for: the rows' text
// is drawn smaller so the rows keep a gap.
constexpr double row_text = 0.75;

bool in_title() { return eng::rt().room_name() == "rm_title"; }

int gradient_font() {
  // Without a persistent instance, or with a negative font id, the plain pixel font is used, so
  // text still appears.
  if (const persistent* p = eng::rt().first<persistent>(); p && p->fonts.font_pixel_gradient_prop >= 0)
    return p->fonts.font_pixel_gradient_prop;
  return pixel_font();
}

// Text in the pixel font recoloured through a column of the font's gradient palette.
void gradient_text(double x, double y, const std::string& text, double scale, int column) {
  // Row 1 of the palette is for colour-blind play, row 0 for the rest. The shader is reset only if
  // the swap took hold; otherwise the text is drawn in its plain colours.
  const bool swapped = pal_swap(sprite_named("pal_font_gradient"), global.colorblind ? 1 : 0, column);
  eng::draw_text_transformed(x, y, text, scale, scale, 0);
  if (swapped) eng::shader_reset();
}

}  // namespace

// The limits nest, so one run can earn several: 4 deaths give the 30, 15 and 5 awards, 0 deaths
// all four, and 31 none.
std::vector<std::string> death_achievements(int deaths) {
  std::vector<std::string> out;
  if (deaths <= 30) out.push_back("WIN_DEATH_30");
  if (deaths <= 15) out.push_back("WIN_DEATH_15");
  if (deaths <= 5) out.push_back("WIN_DEATH_5");
  if (deaths == 0) out.push_back("WIN_DEATH_0");
  return out;
}

void results::end_of_campaign() {
  save_data& s = global.save;
  const bool b = global.bside;
  // The deaths must be read here, before they are set to zero below.
  for (const std::string& id : death_achievements(b ? s.deaths_B : s.deaths_A)) get_achievement(id);
  // Has to be taken before the next line, which on side A sets this very flag; leave() uses it to
  // choose the next room.
  first_beat = !s.campaign_beat_A;
  (b ? s.campaign_beat_B : s.campaign_beat_A) = true;
  (b ? s.last_room_B : s.last_room_A).reset();
  (b ? s.dollars_B : s.dollars_A) = 0;
  (b ? s.deaths_B : s.deaths_A) = 0;
  // The side's saved run is now cleared and written out. The score is not lost with it, since
  // on_create takes it from global.dollars.
  if (global.event_save) global.event_save();
}

void results::on_create() {
  viewer = in_title();
  // Runs when slot 0 runs out, by which time on_create has settled new_highscore. It plays the
  // high-score line or one of three cheers, with irandom(2) giving an index from 0 to 2.
  timer_add([this] {
    if (viewer || !global.voice_clips) return;
    const char* line = "voice_announcer_newhighscore";
    if (!new_highscore) {
      static const char* const cheers[] = {"voice_announcer_stageclear10", "voice_announcer_stageclear9",
                                           "voice_announcer_stageclear7"};
      line = cheers[eng::rng().irandom(2)];
    }
    if (const int s = sound_named(line); s != eng::kNone) voice_play = eng::audio().play(s, 50, false);
  });
  // The viewer skips this block, so it neither stops the title's music nor touches the campaign's
  // save. stop_all comes before the results song, which it would otherwise cut off.
  if (!viewer) {
    eng::audio().stop_all();
    end_of_campaign();
    if (const int song = sound_named("bgm_results"); song != eng::kNone) global.bgm_play = eng::audio().play(song, 100, true);
  }
  highscores = get_highscore(eng::save_area(), global.bside);
  my_score = {global.last_highscore_name, global.dollars, true};
  // The test asks whether there is a place at all, so first place, index 0, counts. A run that
  // falls short has no initials to enter: done is set at once and the first confirm leaves.
  if (const std::optional<size_t> place = highscore_insert(highscores, my_score)) {
    my_place = static_cast<int>(*place);
  } else {
    new_highscore = false;
    done = true;
    my_place = you_row;
  }
  timer[0] = 15;
}

void results::leave() {
  leaving = true;
  eng::Audio& a = eng::audio();
  if (global.bgm_play != eng::kNone) a.set_gain(global.bgm_play, 0, 1500);
  if (voice_play != eng::kNone) a.set_gain(voice_play, 0, 1500);
  std::string next = first_beat ? "rm_youcannow" : "rm_title";
  // A build without the follow-up room goes to the title instead of to a room that does not exist.
  if (eng::RoomTable::get().find(next) == eng::kNone) next = "rm_title";
  transition_fade* f = room_goto_fade(next, 120);
  f->func_roomend = [] { eng::audio().stop_all(); };
}

void results::step_entry() {
  eng::Input& in = eng::input();
  // Pressing both directions at once cancels out to 0. Backspace counts as one more step left, and
  // the clamp holds the cursor on letters 0 to 2.
  int move = static_cast<int>(input_check_pressed_all("right")) - static_cast<int>(input_check_pressed_all("left"));
  if (in.keyboard().pressed(eng::vk::backspace)) move -= 1;
  initial_index = std::clamp(initial_index + move, 0, 2);
  const int turn = static_cast<int>(input_check_pressed_all("down")) - static_cast<int>(input_check_pressed_all("up"));
  // A reference into the table, so each change shows on screen at once and is part of what gets
  // written.
  highscore_entry& row = highscores[static_cast<size_t>(my_place)];
  if (turn != 0) {
    // Keeps the letter lit for a while after a change, so its blinking does not hide the new
    // choice.
    flash_delay = 35;
    // Pads a short name and cuts a long one, so that initial_index is in range: "BO" becomes
    // "BOA".
    row.initials.resize(3, 'A');
    char& c = row.initials[static_cast<size_t>(initial_index)];
    c = initials_cycle(c, turn);
  }
  if (!input_check_pressed_all("jump")) return;
  // Jump moves to the next letter; from the last one the index reaches 3 and the entry is
  // finished. It is then set back to 2 to stay a valid letter index.
  if (++initial_index < 3) return;
  initial_index = 2;
  done = true;
  restart_named("snd_powerup");
  row.initials.resize(3, 'A');
  my_score = row;
  // A failed write is only reported on stderr: the row stays on screen and the player can still
  // leave.
  if (const eng::IoResult r = highscores_write(eng::save_area(), global.bside, highscores); !r)
    std::fprintf(stderr, "%s; the new row is not kept\n", r.error.c_str());
}

void results::on_step() {
  timer_logic(0);
  --flash_delay;
  const bool confirm = viewer ? input_check_pressed_all("spin") || input_check_pressed_all("back")
                              : input_check_pressed_all("jump");
  // Tested before step_entry, so the jump that completes the initials does not also leave in the
  // same step. The leaving flag keeps further presses from starting a second fade.
  if (done && confirm && !leaving) {
    if (viewer) {
      // The presses are used up here so that the title beneath does not react to the same one.
      input_verb_consume_all("spin");
      input_verb_consume_all("back");
      eng::rt().destroy(this);
      return;
    }
    leave();
    return;
  }
  if (new_highscore && !done) step_entry();
}

void results::on_user(int n) {
  if (n == 0) draw_overlay();
}

// The viewer is drawn through user event 0 instead. Drawing it here as well would also move the
// background twice per frame, since draw_overlay advances the scroll.
void results::on_draw_gui() {
  if (!viewer) draw_overlay();
}

void results::draw_overlay() {
  const double t = eng::clock().current_time_ms();
  scroll_x += 1;
  scroll_y += 1;
  const int bg = sprite_named("spr_results_bg");
  if (bg != eng::kNone) {
    const double w = eng::sprite_get_width(bg), h = eng::sprite_get_height(bg);
    // The offset lies between -w and 0, so the first tile always starts at or beyond the left edge
    // and leaves no gap. With w = 256 and a scroll of 300 it is 44 - 256 = -212.
    const double ox = std::fmod(scroll_x, w) - w, oy = std::fmod(scroll_y, h) - h;
    for (double y = oy; y < 1080; y += h)
      for (double x = ox; x < 1920; x += w) eng::draw_sprite(bg, 0, x, y);
  }
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(1);
  eng::draw_rectangle(0, 0, 1920, 80, false);
  eng::draw_rectangle(0, 1000, 1920, 1080, false);

  const bool keyboard = eng::input().sources().uses_keyboard(0);
  draw_glyph(viewer ? (keyboard ? 'X' : 'B') : 'Z', 845, 1010, 0.9, 1);
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_colour(eng::c_white);
  eng::draw_text_transformed(913, 1026, viewer ? "BACK" : "GO", 2.25, 2.25, 0);

  // The heading, each letter on its own wobble.
  eng::draw_set_font(gradient_font());
  const std::string heading = global.bside ? "TOP 10 (B-SIDE)" : "TOP 10";
  // Centring and spacing both use the fixed scale 3.25, while the letters themselves swell between
  // 3.25 and 3.65. The wobble of one letter therefore never pushes the next.
  double hx = 960 - eng::string_width(heading) * 3.25 / 2;
  for (size_t i = 0; i < heading.size(); ++i) {
    const std::string letter(1, heading[i]);
    // One turn takes 2 pi * 125, about 785 ms. Each letter is about a sixth of a turn ahead of the
    // one before it, which makes a wave run through the heading.
    const double a = t / 125 + 0.333 * std::numbers::pi * static_cast<double>(i);
    const double s = std::sin(a), c = std::cos(a);
    gradient_text(hx + 3 * s, 23 + 3 * c, letter, 3.45 + 0.2 * s, 4);
    hx += letter_width(letter) * 3.25;
  }

  // Lit for two of every three slots of 225 ms: at t = 450 the rounded value is 2 and it is lit,
  // at 675 it is 3 and dark, at 900 it is 4 and lit again.
  const bool flashing = flash_delay > 0 || static_cast<long>(std::round(t / 225)) % 3 != 0;
  const int last = new_highscore || viewer ? you_row - 1 : you_row;
  for (int i = 0; i <= last; ++i) {
    const bool you = i == you_row;
    // The clamp keeps the index valid for a short table until the check below ends the loop. There
    // is at least one row to fall back on, because highscore_insert turns a run away only when ten
    // rows exist.
    const highscore_entry& row = you ? my_score : highscores[static_cast<size_t>(std::min<size_t>(i, highscores.size() - 1))];
    if (!you && static_cast<size_t>(i) >= highscores.size()) break;
    // The extra 50 sets the player's row apart from the table: at i = 10, y is 133 + 740 + 50 =
    // 923, still above the bottom bar at 1000.
    const double x = 585, y = 133 + 74.0 * i + (you ? 50 : 0);
    const bool mine = i == my_place && !you;
    eng::draw_set_font(gradient_font());
    if (mine && flashing) gradient_text(x - (i == last ? 300 : 270), y + 4, "NEW!", 3 * row_text, 1);
    eng::draw_set_font(pixel_font());
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::fa_right);
    eng::draw_text_transformed(x, y, you ? "YOU" : std::to_string(i + 1), 3.5 * row_text, 3.5 * row_text, 0);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_font(gradient_font());
    if (!you) {
      double lx = x + 100;
      for (size_t k = 0; k < row.initials.size(); ++k) {
        const std::string letter(1, row.initials[k]);
        const bool cursor = mine && !done && static_cast<int>(k) == initial_index;
        // Only the letter blinks. Its arrows stay, and lx moves on below in either case, so the
        // other letters keep their places.
        if (!cursor || flashing) gradient_text(lx, y, letter, 3.5 * row_text, 1);
        if (cursor) {
          const int arrow = sprite_named("spr_results_arrow");
          // Centred on the letter: our arrows' origin is their middle.
          const double ax = lx + letter_width(letter) * 3.5 * row_text / 2;
          eng::draw_sprite_ext(arrow, 0, ax, y - 19, 1, 1, 0, eng::c_white, 1);
          eng::draw_sprite_ext(arrow, 1, ax, y + 80 * row_text, 1, 1, 0, eng::c_white, 1);
        }
        lx += letter_width(letter) * 3.5 * row_text;
      }
    }
    size_t dim = 0;
    const std::string money = dollars_shown(row.dollars, &dim);
    double dx = x + 340;
    for (size_t k = 0; k < money.size(); ++k) {
      const std::string ch(1, money[k]);
      gradient_text(dx, y, ch, 3.5 * row_text, 2);
      // Darkens the leading zeros by drawing them again in black at 0.4. For "$00012.50" dim is 3,
      // so characters 1 to 3 are covered and the "$" at 0 is not.
      if (k >= 1 && k <= dim) {
        eng::draw_set_colour(eng::c_black);
        eng::draw_set_alpha(0.4);
        eng::draw_text_transformed(dx, y, ch, 3.5 * row_text, 3.5 * row_text, 0);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(eng::c_white);
      }
      dx += letter_width(ch) * 3.5 * row_text;
    }
  }
  eng::draw_set_halign(eng::fa_left);
}

void results::expose(eng::FieldTable<results>& f) {
  f.add("my_place", &results::my_place)
      .add("new_highscore", &results::new_highscore)
      .add("done", &results::done)
      .add("initial_index", &results::initial_index)
      .add("first_beat", &results::first_beat)
      .add("viewer", &results::viewer);
}

void register_results_kinds() { eng::KindRegistry::get().add<results, eng::Instance>("results"); }
