/*
 * Drives a story scene from its first slide to the room change. Creation records and saves the
 * scene; each step then turns input into a scroll, and slide advances when that scroll ends, which
 * calls the child's slide_check. The flags go, deac and leaving decide which presses count. Scenes
 * leave through event_room_end, which works out the target and falls back to the title, except
 * that pausing in the theater goes to the title directly. Drawing reparses the visible slides each
 * time and adds the instance's y to the slides, frame, arrow and picture.
 */
#include "frontend/cutscene.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "engine/input/input.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/persistent.h"
#include "shell/text_shake.h"
#include "shell/transitions.h"
#include "shell/utilities.h"
#include "shell/verbs.h"

namespace {

constexpr double kScrollSpeed = 10.5;  // 210 pixels in 20 steps

int dialect_colour(char c, int current) {
  switch (c) {
    case 'o': return eng::make_colour_rgb(0xFF, 0x52, 0x00);
    case 'w': return eng::c_white;
    case 'c': return eng::make_colour_rgb(0x1D, 0xD4, 0xC8);
    case 'l': return eng::make_colour_rgb(0xD7, 0xFF, 0x3C);
    case 'r': return eng::make_colour_rgb(0xFF, 0x00, 0x00);
    default: return current;
  }
}

bool room_known(const std::string& room) { return eng::RoomTable::get().find(room) != eng::kNone; }

// Prefers the font held by the persistent instance and looks it up by name when there is no such
// instance or its id is negative.
int outline_font() {
  if (const persistent* p = eng::rt().first<persistent>(); p && p->fonts.font_pixel_outline >= 0)
    return p->fonts.font_pixel_outline;
  return eng::font_find("spr_font_pixel_outline");
}

}  // namespace

// Builds runs character by character. "<oHI/YO" gives two lines, HI and YO, both in the colour of
// 'o', because a colour carries over a line break. An empty slide still yields one empty line.
std::vector<std::vector<cutscene_run>> cutscene_parse(std::string_view slide) {
  std::vector<std::vector<cutscene_run>> lines(1);
  int colour = eng::c_white;
  for (size_t i = 0; i < slide.size(); ++i) {
    const char c = slide[i];
    if (c == '/') {
      lines.emplace_back();
      continue;
    }
    // The letter after '<' is consumed even when it names no colour, so "</" does not break the
    // line. A '<' at the very end has no letter and is kept as text.
    if (c == '<' && i + 1 < slide.size()) {
      colour = dialect_colour(slide[++i], colour);
      continue;
    }
    std::vector<cutscene_run>& line = lines.back();
    // A new run starts at the head of a line or when the colour really changes; setting the same
    // colour twice does not split the text.
    if (line.empty() || line.back().colour != colour) line.push_back({colour, ""});
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    line.back().text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return lines;
}

// The order of the tests matters: the theater wins over the character select. For the latter the
// scene's own room becomes next_room, so the player arrives there after choosing.
cutscene_exit cutscene_target(const game_globals& g, std::string_view label, const std::string& my_room) {
  if (g.theater != eng::kNone) return {"rm_title", g.next_room};
  if (g.save.campaign_beat_A && label != "ENDING") return {"rm_charselect", my_room};
  return {my_room, g.next_room};
}

// An empty label is never recorded, and a repeated one leaves the list unchanged.
bool cutscene_mark_watched(game_globals& g, const std::string& label) {
  std::vector<std::string>& w = g.save.cutscenes_watched;
  if (label.empty() || std::find(w.begin(), w.end(), label) != w.end()) return false;
  w.push_back(label);
  return true;
}

bool par_cutscene::from_theater() const { return global.theater != eng::kNone; }

// Adds slots 0 and 1, the arrow and the beat; a child that calls this first gets its own timers
// from slot 2 on. The arrow callback rearms itself, while the beat unlocks input and advances the
// slide without scrolling the text.
void par_cutscene::on_create() {
  timer_add([this] {
    arrow_move = !arrow_move;
    timer[static_cast<size_t>(timer_arrow)] = arrow_move_delay;
  });
  timer_add([this] {
    deac = false;
    ++slide;
    slide_check();
  });
  timer[static_cast<size_t>(timer_arrow)] = 15;
  // At 0.01 less per step, 2.2 shows the hint at full strength for about 120 steps and fades it
  // over the next 100.
  skip_alpha = global.save.campaign_beat_A ? 2.2 : 0;
  // The record is written when the scene starts, so a scene seen once is never forgotten by the
  // theater, even when the game is closed during it. Outside a round the save moves no continue point.
  if (!from_theater()) {
    // Marking comes before saving so that the save contains the new label. In rm_cutscene_opening
    // a repeat viewing does not save again.
    const bool fresh = cutscene_mark_watched(global, cutscene);
    if ((eng::rt().room_name() != "rm_cutscene_opening" || fresh) && global.event_save) global.event_save();
  }
  // The ending keeps the song that its opening animation started and hands over.
  if (cutscene != "ENDING") eng::audio().stop_all();
  eng::texturegroup_prefetch("tg_cutscene");
  if (cutscene_sprite == eng::kNone) cutscene_sprite = sprite_named("spr_cutscene_opening");
}

void par_cutscene::play_music(const char* name, double gain) {
  const int s = sound_named(name);
  // A missing sound leaves bgm_play at kNone, which the fade and the room end both test for.
  bgm_play = s == eng::kNone ? eng::kNone : eng::audio().play(s, 100, true, static_cast<float>(gain));
}

void par_cutscene::fade_music(double ms) {
  if (bgm_play != eng::kNone && eng::audio().is_playing(bgm_play)) eng::audio().set_gain(bgm_play, 0, ms);
}

void par_cutscene::on_step() {
  skip_alpha -= 0.01;
  if (!leaving && eng::input().verbs().pressed("start", 0)) {
    if (from_theater()) {
      leaving = true;
      eng::rt().goto_room("rm_title");
    } else if (global.save.campaign_beat_A) {
      deac = true;
      event_room_end();
      fade_music(800);
    }
  }
  if (!leaving && !deac && !go && input_check_pressed_all("jump")) {
    // On the last slide nothing scrolls, but the press still reaches event_on_press.
    if (!last_slide()) {
      go = true;
      text_y_start = text_y;
    }
    event_on_press();
  }
  if (go) {
    text_y = approach(text_y, text_y_start - text_sep, kScrollSpeed);
    // The equality holds because approach stops exactly on the target. With 210 pixels at 10.5 per
    // step this takes 20 steps, and slide changes only then, so the picture follows the text.
    if (text_y == text_y_start - text_sep) {
      ++slide;
      slide_check();
      go = false;
      arrow_move = false;
      timer[static_cast<size_t>(timer_arrow)] = 15;
    }
  }
  timer_logic(timer_arrow);
  timer_logic(timer_beat);
}

// Moves the text but leaves slide alone; the beat timer, for one, advances it.
void par_cutscene::jump_slide() {
  go = false;
  text_y -= text_sep;
  text_y_start = text_y;
}

void par_cutscene::event_room_end(int delay, bool fade) {
  // This latch makes the first request win, so a skip and a scene's own ending cannot both change
  // the room.
  if (leaving) return;
  leaving = true;
  deac = true;
  cutscene_exit exit = cutscene_target(global, cutscene, my_room);
  // Both rooms are checked before either is used; one unknown name sends both to the title.
  for (const std::string* room : {&exit.target, &exit.next_room})
    if (!room_known(*room)) {
      std::fprintf(stderr, "cutscene %s: no room %s; going to the title\n", cutscene.c_str(), room->c_str());
      exit = {"rm_title", "rm_title"};
      break;
    }
  global.next_room = exit.next_room;
  if (fade) room_goto_fade(exit.target, delay);
  else eng::rt().goto_room(exit.target);
}

void par_cutscene::end_scene(int hold, double music_fade_ms) {
  deac = true;
  event_room_end(hold);
  fade_music(music_fade_ms);
}

void par_cutscene::on_room_end() {
  if (bgm_play != eng::kNone && eng::audio().is_playing(bgm_play)) eng::audio().stop(bgm_play);
  // Creation normally recorded the label already, and then this changes nothing.
  if (!from_theater()) cutscene_mark_watched(global, cutscene);
}

void par_cutscene::draw_slides() const {
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  const double sx = scale * xscale, sy = scale * yscale;
  // Draws the slides before and after the current one too, since both can show during a scroll. At
  // slide 2 text_y is -420, so slide 2 sits at 916 - 420 + 2 * 210 = 916, slide 1 at 706 and slide
  // 3 at 1126.
  for (int j = std::max(0, slide - 1); j <= slide + 1 && j < static_cast<int>(texts.size()); ++j) {
    double ly = text_ystart + text_y + text_sep * j + y.get();
    for (const std::vector<cutscene_run>& line : cutscene_parse(texts[static_cast<size_t>(j)])) {
      double x = text_xstart;
      for (const cutscene_run& run : line) {
        eng::draw_set_colour(run.colour);
        // Letters are placed one at a time so that blanks can have their own width: 7.5 * 2.44 *
        // 0.75 = 13.725 pixels.
        for (const char c : run.text) {
          if (c == ' ') {
            x += blank_width * sx;
            continue;
          }
          const std::string letter(1, c);
          eng::draw_text_transformed(x, ly, letter, sx, sy, 0);
          x += letter_width(letter) * sx;
        }
      }
      ly += 70;
    }
  }
  eng::draw_set_colour(eng::c_white);
}

void par_cutscene::on_draw_gui() {
  if (!draw_cutscene) return;
  eng::draw_set_alpha(1);
  draw_slides();
  eng::draw_sprite_ext(sprite_named("spr_cutscene_border"), 1, 0, y.get(), 1, 1, 0, eng::c_red, 1);
  if (!deac && !go) eng::draw_sprite(sprite_named("spr_cutscene_go"), 0, 1711, 1016 + 5 * (arrow_move ? 1 : 0) + y.get());
  if (cutscene_index != eng::kNone) eng::draw_sprite(cutscene_sprite, cutscene_index, 226, 58 + y.get());
  if (skip_alpha > 0) {
    eng::draw_set_font(outline_font());
    eng::draw_set_halign(eng::fa_center);
    eng::draw_set_valign(eng::fa_middle);
    eng::draw_set_alpha(std::min(1.0, skip_alpha));
    eng::draw_text_transformed(960, 20, from_theater() ? "PRESS 'PAUSE' TO EXIT" : "PRESS 'PAUSE' TO SKIP", 1.5,
                               1.5, 0);
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::fa_left);
    eng::draw_set_valign(eng::fa_top);
  }
}

void par_cutscene::expose(eng::FieldTable<par_cutscene>& f) {
  f.add("cutscene", &par_cutscene::cutscene)
      .add("my_room", &par_cutscene::my_room)
      .add("slide", &par_cutscene::slide)
      .add("text_y", &par_cutscene::text_y)
      .add("go", &par_cutscene::go)
      .add("deac", &par_cutscene::deac)
      .add("leaving", &par_cutscene::leaving)
      .add("cutscene_index", &par_cutscene::cutscene_index)
      .add("draw_cutscene", &par_cutscene::draw_cutscene)
      .add("skip_alpha", &par_cutscene::skip_alpha);
}
