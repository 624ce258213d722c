/*
 * Switches coloured blocks and springs in and out of the room by one shared number, global.onoff.
 * The switch block only changes that number; nothing is sent to the pieces. Each piece compares it
 * with its own my_onoff in switch_onoff, which sets its collision mask and starts the pop that the
 * begin step then eases away. A piece's `state` remembers the last comparison, so a change is
 * noticed once.
 */
#include "player/onoff.h"

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "engine/input/input.h"
#include "player/physics.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/render_helpers.h"
#include "shell/utilities.h"

namespace {

int pal_onoff() {
  static const int s = terrain_sprite("pal_onoff");
  return s;
}

// The palette column of a state's colour (column 0 holds the source colours).
int colour_column(int state) {
  // A state outside the list falls back to column 1. The + 1 skips the source colours: a stored 4
  // gives column 5.
  const auto& cols = global.onoff_colors;
  if (state < 0 || state >= static_cast<int>(cols.size())) return 1;
  return cols[static_cast<size_t>(state)] + 1;
}

}  // namespace

// Wraps past the top: with a range of 0 to 2 the states run 0, 1, 2, 0.
void onoff_advance() {
  global.onoff += 1;
  if (global.onoff > global.onoff_max) global.onoff = global.onoff_min;
}

bool onoff_piece::present() const { return global.onoff == my_onoff; }

void onoff_piece::switch_onoff(eng::Instance& self, int mask_when_on, bool hand_off) {
  if (!present()) {
    // Only the call that finds the piece newly gone sets these; the easing below then runs in the
    // same call, so alpha goes from 0.73 to 0.655 at once and on towards 0.48.
    if (state == 1) {
      scale = 1.2;
      self.image_alpha = 0.73;
    }
    // Nothing collides with an absent piece.
    self.mask_index = terrain_nothing_mask();
    self.image_alpha += (0.48 - self.image_alpha) * 0.3;
    state = 0;
    return;
  }
  // Set before the overlap search below, which needs the real mask to find the movers inside.
  self.mask_index = mask_when_on;
  if (state == 0) {
    scale = 0.8;
    self.image_alpha = 0.35;
    if (hand_off)
      for (eng::Instance* i : instance_place_array(self, self.x, self.y, eng::kind_id<par_physics>())) {
        auto* m = static_cast<par_physics*>(i);
        // The ignores() check keeps a mover from listing the same piece twice.
        if (!m->ignores(self)) m->list_ignore.emplace_back(&self);
      }
  }
  self.image_alpha += (1 - self.image_alpha) * 0.3;
  state = 1;
}

// ---------------------------------------------------------------- the switch block

void onoff_block::on_create() {
  par_block::on_create();
  const int spr = terrain_sprite("spr_onoff_block");
  if (spr != eng::kNone) sprite_index = anim_sprite = spr;
  pal_sprite = pal_onoff();
  // A missing bell sound only makes the switch silent; the state still steps.
  event_hit = [] {
    const int bell = eng::audio().find_sound("snd_bell");
    if (bell != eng::kNone) audio_stop_play(bell, 0, false);
    onoff_advance();
  };
}

void onoff_block::on_step() {
  par_block::on_step();
  // Frozen or not, it shows the state it is in.
  pal_sub = 0;
  pal_ind = colour_column(global.onoff);
  static const int on = terrain_sprite("spr_on"), off = terrain_sprite("spr_off"), cat = terrain_sprite("spr_cat");
  screen_spr = global.onoff == 0 ? on : global.onoff == 1 ? off : cat;
  if (global.debug && eng::input().keyboard().pressed(32)) event_bump();  // space
}

// ---------------------------------------------------------------- the blocks

void onoff_orange::expose(eng::FieldTable<onoff_orange>& f) {
  // The fields are inherited, so their pointers have type int onoff_piece::*. Naming int lets them
  // convert to members of onoff_orange.
  f.add<int>("my_onoff", &onoff_orange::my_onoff).add<int>("state", &onoff_orange::state);
}

void onoff_orange::on_create() {
  // The collision is the cell; the picture (spr_onoff) is drawn centred in it.
  sprite_index = terrain_box_mask();
  visible = true;
  image_speed = 0;
  state = 0, scale = 1, set = false;
}

void onoff_cyan::on_create() {
  onoff_orange::on_create();
  my_onoff = 1;
}

void onoff_purple::on_create() {
  onoff_orange::on_create();
  my_onoff = 2;
}

// The first pass runs even in a frozen room, so the mask is right from the start. It then
// overwrites the pop and alpha that switch_onoff set, so blocks begin settled instead of popping
// in.
void onoff_orange::on_begin_step() {
  if (!set) {
    switch_onoff(*this, terrain_box_mask(), true);
    image_index = present() ? 0 : 1;
    image_alpha = present() ? 1 : 0.6;
    scale = 1;
    set = true;
  }
  if (exit_freeze(*this)) return;
  image_index = present() ? 0 : 1;
  // Closes 45% of the gap each step: 1.2, 1.11, 1.0605.
  scale += (1 - scale) * 0.45;
}

// Done after the step events, so a switch bumped during them takes effect in the same frame for
// every block.
void onoff_orange::on_end_step() {
  if (!exit_freeze(*this)) switch_onoff(*this, terrain_box_mask(), true);
}

void onoff_orange::on_draw() {
  // Uses the block's own state, not the current one, so an absent block keeps its colour.
  const bool swapped = pal_onoff() != eng::kNone && pal_swap(pal_onoff(), global.colorblind ? 1 : 0, colour_column(my_onoff));
  static const int picture = terrain_sprite("spr_onoff");
  each_cell(*this, [&](double cx, double cy) {
    eng::draw_sprite_ext(picture, image_index, cx + 32, cy + 32, scale, scale, 0, image_blend, image_alpha);
  });
  if (swapped) eng::shader_reset();
}

// ---------------------------------------------------------------- the spring

void onoff_spring::on_create() {
  // The placed frame carries the spring's state, so it is saved around spring::on_create and put
  // back for the first begin step to read.
  const double placed = image_index;
  spring::on_create();
  anim_index = placed;
  image_index = placed;
  state = 0, scale = 1, set = false;
}

void onoff_spring::on_begin_step() {
  if (!set) {
    // Placed on frame 2, the spring belongs to state 2; its animation then starts from frame 0.
    // Unlike a block, a spring present at the start does pop in, from scale 0.8.
    my_onoff = static_cast<int>(image_index);
    anim_index = 0;
    switch_onoff(*this, sprite_index, false);
    set = true;
  }
  scale += (1 - scale) * 0.45;
}

void onoff_spring::on_step() {
  spring::on_step();
  // Switched after the spring's own step, which therefore still ran with the earlier mask. No
  // hand-off: movers inside a spring that appears are not told to ignore it.
  if (!exit_freeze(*this)) switch_onoff(*this, sprite_index, false);
}

void onoff_spring::on_draw() {
  // The pop multiplies the placed scale, so a mirrored or stretched spring keeps its shape.
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale * scale, image_yscale * scale, 0, image_blend,
                       image_alpha);
}
