/*
 * Plays the ending in two instances. The animation runs the tower phase and the heroes' phase on
 * timers, fades to black, then creates the last scene, passes it the playing song and destroys
 * itself. That scene steps through its slides as a par_cutscene until slide 8 locks input and
 * starts the black and white fade and the credits. The roll moves the scene's y, which shifts
 * slides, picture, logo and credits together, and its end triggers the final fades and the room
 * change.
 */
#include "frontend/cutscene_ending.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "frontend/credits.h"
#include "frontend/cutscene_story.h"
#include "objects/by_name.h"
#include "shell/game_globals.h"
#include "shell/text_shake.h"
#include "shell/utilities.h"

namespace {

// The shaking is decoration: its own generator, so drawing or not never changes the game's draws.
eng::Rng& shake_rng() {
  static eng::Rng r(0x3e5d);
  return r;
}

int shake(int amount) { return static_cast<int>(shake_rng().irandom_range(-amount, amount)); }

}  // namespace

// ---- the animation

void cutscene_ending_anim::on_create() {
  timer_add([this] {
    ending_index = 1;
    bg_sprite = sprite_named("spr_cutscene_ending_players_bg");
    anim_sprite = sprite_named("spr_cutscene_ending_players");
    const double fps = eng::sprite_get_speed(anim_sprite);
    // A sprite that reports a rate of 0 gets speed 0 instead of a division by zero.
    anim_speed = fps > 0 ? 1.5 / fps : 0;
    timer[static_cast<size_t>(timer_out)] = delay;
  });
  timer_add([this] { out = true; });
  if (global.theater == eng::kNone && global.event_save) global.event_save();
  bg_sprite = sprite_named("spr_cutscene_ending_bg");
  anim_sprite = sprite_named("spr_cutscene_ending_players_start");
  // The landing plays once and holds its last frame until the heroes' phase.
  event_animend = [this] {
    // In the heroes' phase the hook does nothing. The max keeps the index at 0 when the sprite has
    // no frames.
    if (ending_index == 0) {
      anim_index = std::max(0, sprite_frames(anim_sprite) - 1);
      anim_speed = 0;
    }
  };
  eng::texturegroup_prefetch("tg_cutscene_ending");
  // Has to come before the play call below, or it would silence the new song as well.
  eng::audio().stop_all();  // the final round's songs
  if (const int s = sound_named("bgm_opening"); s != eng::kNone) bgm_play = eng::audio().play(s, 100, true);
  timer[static_cast<size_t>(timer_heroes)] = delay;
}

void cutscene_ending_anim::on_step() {
  anim_logic();
  timer_logic(timer_heroes);
  timer_logic(timer_out);
  tower_sink += 1;
  // Turns a rate per second into frames per step at 60 steps a second.
  smoke_ind += eng::sprite_get_speed(sprite_named("spr_cutscene_ending_smoke")) / 60;
  if (!out) return;
  fade += 0.02;
  // At 0.02 per step the cover is opaque after about 50 steps and the scene changes after about
  // 150, leaving some 100 steps of plain black.
  if (fade >= 3) {
    auto* scene = static_cast<cutscene_ending*>(eng::rt().create(eng::kind_id<cutscene_ending>(), 0, 0, layer));
    // The handle must be copied before this instance goes; the new scene uses it to fade the song
    // and to stop it at room end.
    scene->bgm_play = bgm_play;
    eng::rt().destroy(this);
  }
}

void cutscene_ending_anim::on_draw_gui() {
  const int amount = ending_index == 0 ? 2 : 1 + static_cast<int>(shake_rng().irandom(1));
  const double ox = shake(amount), oy = shake(amount);
  eng::draw_sprite(bg_sprite, 0, 0, 0);
  // The still copy underneath fills the edges that the shaken copy uncovers.
  eng::draw_sprite(bg_sprite, 0, ox, oy);
  if (ending_index == 0) {
    eng::draw_sprite(sprite_named("spr_cutscene_ending_tower"), 0, ox + shake(3), oy + tower_sink);
    eng::draw_sprite(sprite_named("spr_cutscene_ending_smoke"), smoke_ind, ox, oy);
    eng::draw_sprite(sprite_named("spr_cutscene_ending_gradient"), 0, 0, 0);
  }
  eng::draw_sprite(anim_sprite, anim_index, ox, oy);
  eng::draw_set_colour(eng::c_black);
  // fade runs on to 3 as a clock, so it is capped at 1 for drawing.
  eng::draw_set_alpha(std::min(1.0, fade));
  eng::draw_rectangle(0, 0, 1920, 1080, false);
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
}

void cutscene_ending_anim::expose(eng::FieldTable<cutscene_ending_anim>& f) {
  f.add("ending_index", &cutscene_ending_anim::ending_index)
      .add("tower_sink", &cutscene_ending_anim::tower_sink)
      .add("out", &cutscene_ending_anim::out)
      .add("fade", &cutscene_ending_anim::fade);
}

// ---- the last scene and the credits

void cutscene_ending::on_create() {
  // The label and room are set before the parent's on_create, which records the label and keeps
  // the music playing because it is ENDING.
  cutscene = "ENDING";
  my_room = "rm_results";
  par_cutscene::on_create();
  // These become slots 2, 3 and 4 because the parent has just added 0 and 1; the order must match
  // the slot numbers in the class. This first one leaves at once, without a fade.
  timer_add([this] { event_room_end(0, false); });
  timer_add([this] { bw_fade = true; });
  timer_add([this] { credits_roll = true; });
  texts = story_slides(cutscene);
  cutscene_sprite = sprite_named("spr_cutscene_ending");
  final_y = credits_final_y();
}

void cutscene_ending::slide_check() {
  switch (slide) {
    // Slides 1, 3, 5 and 7 show pictures 1, 2, 3 and 4; an even slide keeps the picture before it.
    case 1: case 3: case 5: case 7: cutscene_index = (slide + 1) / 2; break;
    case 8:
      deac = true;
      // The grey picture starts after 60 steps and takes 60 more to cover the coloured one, so it
      // is complete well before the roll starts at 195.
      timer[static_cast<size_t>(timer_bw)] = 60;
      timer[static_cast<size_t>(timer_roll)] = 195;
      break;
    default: break;
  }
}

void cutscene_ending::on_step() {
  par_cutscene::on_step();
  if (bw_fade) bw_alpha = approach(bw_alpha, 1, 1.0 / 60);
  if (credits_roll) y -= 1.75;
  // Since final_y is measured with y at 0, this is true once the end of the roll has risen to 200
  // on the screen. fade_out makes it happen once.
  if (!fade_out && credits_roll && y <= 200 - final_y) {
    fade_out = true;
    fade_music(2500);
    // The text needs 120 steps to fade, so 300 leaves time for it to finish before the room
    // changes.
    timer[static_cast<size_t>(timer_leave)] = 300;
  }
  if (fade_out) credits_alpha = approach(credits_alpha, 0, 1.0 / 120);
  // The parent's on_step already ran slots 0 and 1; running them here too would count them twice
  // per step.
  for (int slot : {timer_leave, timer_bw, timer_roll}) timer_logic(slot);
}

void cutscene_ending::on_draw_gui() {
  par_cutscene::on_draw_gui();
  if (!draw_cutscene) return;
  const double top = y.get();
  // Frame 5 lies exactly over the parent's picture, so raising its alpha blends one into the
  // other.
  if (bw_alpha > 0) eng::draw_sprite_ext(cutscene_sprite, 5, 226, 58 + top, 1, 1, 0, eng::c_white, bw_alpha);
  eng::draw_sprite_ext(sprite_named("spr_logo"), 0, 960, top + 1080 + 180, 0.25, 0.25, 0, eng::c_white, 1);
  eng::draw_set_font(pixel_font());
  eng::draw_set_halign(eng::fa_left);
  eng::draw_set_valign(eng::fa_top);
  eng::draw_set_alpha(credits_alpha);
  const auto& rows = credits_rows();
  const int yellow = eng::make_colour_rgb(0xFF, 0xFF, 0x00);
  // The same start and the same steps as in credits_final_y; a change to one must be made in the
  // other, or the roll ends at the wrong place.
  double ly = top + 1080 + 180 + 260;
  for (size_t r = 0; r < rows.size(); ++r) {
    const bool last = r + 1 == rows.size();
    // With 27 rows and 11 plain ones, rows from index 16 on have no yellow heading.
    const bool plain = static_cast<int>(r) >= static_cast<int>(rows.size()) - credits_plain_rows;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      std::string line = rows[r][i];
      for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      eng::draw_set_colour(i == 0 && !plain ? yellow : eng::c_white);
      // The last row stops at the bottom of the screen while the rest roll on.
      eng::draw_text_transformed(100, last ? std::max(ly, 1010.0) : ly, line, 1.9, 2, 0);
      ly += credits_line_sep;
    }
    ly += credits_row_gap;
  }
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
}

void cutscene_ending::expose(eng::FieldTable<cutscene_ending>& f) {
  f.add("bw_alpha", &cutscene_ending::bw_alpha)
      .add("credits_roll", &cutscene_ending::credits_roll)
      .add("fade_out", &cutscene_ending::fade_out)
      .add("credits_alpha", &cutscene_ending::credits_alpha)
      .add("final_y", &cutscene_ending::final_y);
}

// The scene is registered under par_cutscene, while the animation stands directly under
// eng::Instance.
void register_cutscene_ending_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  k.add<cutscene_ending_anim, eng::Instance>("cutscene_ending_anim");
  k.add<cutscene_ending, par_cutscene>("cutscene_ending");
}
