/*
 * Runs and draws terrain pieces that react or move: bumped blocks swell, waiting blocks crack and
 * vanish, caution blocks blink, and belts scroll. Pieces find their sprite by name on creation,
 * and most fall back to a plain cell mask, so they still have a shape without art. Step methods
 * stop during a freeze, which holds swells, timers, blinks and belt frames where they are.
 * caution_light and belt hold the state and drawing that their solid and one-way forms share.
 */
#include "player/blocks.h"

#include <cmath>
#include <type_traits>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/render_helpers.h"
#include "shell/utilities.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The piece's own sprite when the art has it (it is then drawn); else the plain cell mask.
void take_sprite(eng::Instance& self, const char* name) {
  const int spr = terrain_sprite(name);
  self.sprite_index = spr != eng::kNone ? spr : terrain_box_mask();
  self.visible = spr != eng::kNone;
}

// A missing sprite counts as one frame, so the wrapping and clamping below never work with zero
// frames.
int frame_count(int spr) {
  const eng::AssetDB& db = eng::AssetDB::get();
  return db.sprite_exists(spr) ? db.sprite(spr).frame_count() : 1;
}

}  // namespace

// ---------------------------------------------------------------- bumpable block

void par_block::expose(eng::FieldTable<par_block>& f) {
  f.add("hit", &par_block::hit).add("scale_percent", &par_block::scale_percent);
}

void par_block::on_create() {
  take_sprite(*this, "spr_block");
  anim_init(*this);
  hit = false;
  scale_percent = xscale = yscale = 0;
  pal_sprite = -4, pal_sub = 0, pal_ind = 0;
  screen_spr = -4;
  // Only the default reaction: a child that wants another must set event_hit after this runs.
  event_hit = [] { play_named("snd_thunk"); };
}

void par_block::on_user(int n) {
  if (n == 0) event_bump();
}

void par_block::event_bump() {
  hit = true;
  // A bump in mid-swell starts the swell over and fires the reaction again.
  scale_percent = 0;
  if (event_hit) event_hit();
}

void par_block::swell_step() {
  anim_logic();
  // Half a sine wave: scale_percent 0 gives normal size, 0.5 gives half as large again, and 1 is
  // back to normal. At 0.068 a step the limit is passed on the 15th step, since 15 x 0.068 is
  // 1.02.
  xscale = yscale = std::sin(scale_percent * kPi) * 0.5;
  if (hit) {
    scale_percent = approach(scale_percent, 1, 0.068);
    if (scale_percent >= 1) {
      scale_percent = 0;
      hit = false;
    }
  }
}

void par_block::on_step() {
  if (!exit_freeze(*this)) swell_step();
}

void par_block::on_draw() {
  // Swells about the cell's middle and lifts by up to 4 px.
  const double sx = 1 + xscale, sy = 1 + yscale;
  // At the peak both scales are 1.5, so dx is -16, which spreads the growth evenly to both sides,
  // and dy is -20, the extra 4 being the lift.
  const double dx = 32 - 32 * sx, dy = 32 - 32 * sy - 8 * yscale;
  const bool swapped = pal_sprite != -4 && pal_swap(pal_sprite, pal_sub, static_cast<int>(pal_ind));
  eng::draw_sprite_ext(anim_sprite, anim_index, x + dx, y + dy, sx, sy, 0, eng::c_white, 1);
  if (swapped) eng::shader_reset();
  // The overlay is drawn after the shader reset, so it keeps its own colours.
  if (screen_spr != -4) eng::draw_sprite_ext(screen_spr, anim_index, x + dx, y + dy, sx, sy, 0, eng::c_white, 1);
}

// ---------------------------------------------------------------- floors and plain blocks

void semisolid::on_create() {
  sprite_index = terrain_box_mask();
  visible = false;
}

void block_stone::on_create() {
  // Kept across the sprite change, so the frame chosen in the room survives it.
  const double placed = image_index;
  take_sprite(*this, "spr_block_stone");
  image_index = placed;
  image_speed = 0;
}

void block_stone::on_draw() {
  each_cell(*this, [&](double cx, double cy) { eng::draw_sprite(sprite_index, image_index, cx, cy); });
}

void block_wait::expose(eng::FieldTable<block_wait>& f) { f.add("life", &block_wait::life); }

void block_wait::on_create() {
  take_sprite(*this, "spr_block_wait");
  image_speed = 0;
  timer_add([this] {
    // Smoke appears only if both the particle system and the type exist. The block goes either
    // way.
    if (global.part_over >= 0 && global.particles.smoke >= 0)
      eng::part_particles_create(global.part_over, x + 32, y + 32, global.particles.smoke, 1);
    eng::rt().destroy(this);
  });
  timer[0] = life;
}

void block_wait::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
}

void block_wait::on_draw() {
  // Cracks open as its time runs out.
  const double left = timer.empty() ? 0 : timer[0];
  const int frames = frame_count(sprite_index);
  // With 6 frames, 570 left shows frame 0 and 285 shows frame 3. At 0 left the sum gives 6, which
  // is clamped to the last frame, 5.
  const int frame = std::clamp(static_cast<int>((1 - left / 570.0) * frames), 0, frames - 1);
  each_cell(*this, [&](double cx, double cy) { eng::draw_sprite(sprite_index, frame, cx, cy); });
}

// ---------------------------------------------------------------- caution blocks

void caution_light::caution_step() {
  if (buzzer > 0) buzzer -= 1;
  else blink = false;
  // While buzzing, this flips the picture every fourth step: from 30, red shows at 28 and normal
  // at 24. When quiet, blink is first cleared and then flipped here, because 0 % 4 is 0, so it
  // stays true and the normal sprite shows.
  if (buzzer % 4 == 0) blink = !blink;
}

void caution_light::event_buzz() {
  // A second landing during a buzz extends it to a full 30 without playing the sound again.
  if (buzzer == 0) {
    const int snd = eng::audio().find_sound("snd_wrongbuzzer");
    if (snd != eng::kNone) audio_stop_play(snd, 0, false);
  }
  buzzer = 30;
}

void caution_light::caution_draw(const eng::Instance& self, int normal, int red) const {
  const int spr = blink ? normal : red;
  const int n = std::max(1, static_cast<int>(std::lround(std::abs(self.image_xscale))));
  for (int i = 0; i < n; ++i) {
    const int frame = i == 0 ? 0 : i == n - 1 ? 2 : 1;
    // Centres the row on the block's own cell: with n = 3 and x = 100 the cells start at 36, 100
    // and 164.
    eng::draw_sprite_ext(spr, frame, self.x + 32 - 32 * n + 64 * i, self.y, 1, 1, 0, self.image_blend, self.image_alpha);
  }
}

// The base type picks the art, semisolid for onewayU and solid otherwise. Base members need
// `this->` because Base is a template parameter.
template <class Base>
void caution_block<Base>::on_create() {
  const bool semi = std::is_same_v<Base, onewayU>;
  normal_ = terrain_sprite(semi ? "spr_caution_semisolid" : "spr_caution_solid");
  red_ = terrain_sprite(semi ? "spr_caution_red_semisolid" : "spr_caution_red_solid");
  this->sprite_index = normal_ != eng::kNone ? normal_ : terrain_box_mask();
  this->visible = true;
  this->image_speed = 0;
  buzzer = 0, blink = false;
}

template <class Base>
void caution_block<Base>::on_step() {
  if (!exit_freeze(*this)) caution_step();
}

template <class Base>
void caution_block<Base>::on_draw() {
  caution_draw(*this, normal_, red_);
}

// The template's bodies are in this .cpp, so other files can link only the bases instantiated
// here. A new base needs its own line.
template class caution_block<solid>;
template class caution_block<onewayU>;

// ---------------------------------------------------------------- belts

void belt::belt_step(eng::Instance& self, double direction) {
  // The first call only gives force its sign: 3.25 on a mirrored belt becomes -3.25. `ready` keeps
  // later steps from flipping it again. This comes before the freeze check, so a belt created
  // during a freeze still gets its direction.
  if (!ready) {
    force *= direction;
    ready = true;
    return;
  }
  if (exit_freeze(self)) return;
  static const int middle = terrain_sprite("spr_conveyor_middle");
  const eng::AssetDB& db = eng::AssetDB::get();
  const double fps = db.sprite_exists(middle) ? db.sprite(middle).fps : 10;
  // At the base force and 10 fps this adds about 0.35 of a frame per step.
  belt_frame += force * 0.65 * fps / 60.0;  // negative: the frames run backwards
}

void belt::belt_draw(const eng::Instance& self, double x0, int cells) const {
  static const int left = terrain_sprite("spr_conveyor_left"), mid = terrain_sprite("spr_conveyor_middle"),
                   right = terrain_sprite("spr_conveyor_right");
  const int frames = frame_count(mid);
  // fmod keeps the sign, so a belt running backwards needs the second pass: with 4 frames, -1
  // becomes 3.
  const double f = std::fmod(std::fmod(belt_frame, frames) + frames, frames);
  for (int i = 0; i < cells; ++i) {
    const int spr = i == 0 ? left : i == cells - 1 ? right : mid;
    // A belt one cell wide uses the middle piece, as it has no room for both ends.
    eng::draw_sprite_ext(cells == 1 ? mid : spr, std::floor(f), x0 + 64 * i, self.y, 1, 1, 0, eng::c_white,
                         self.image_alpha);
  }
}

void conveyor::expose(eng::FieldTable<conveyor>& f) {
  f.add<double>("force", &conveyor::force).add<bool>("ready", &conveyor::ready);
}

void conveyor::on_create() {
  sprite_index = terrain_box_mask();
  visible = true;
  force = base_force;  // a speed given before this is replaced: rooms give theirs after it
}

void conveyor::on_step() { belt_step(*this, image_xscale < 0 ? -1 : 1); }

void conveyor::on_draw() {
  const int cells = std::max(1, static_cast<int>(std::lround(std::abs(image_xscale))));
  // A mirrored belt extends left from x, so its first cell is a full belt width back: 3 cells at x
  // = 500 start at 308.
  belt_draw(*this, image_xscale < 0 ? x - 64 * cells : x, cells);
}

void conveyor_semi::expose(eng::FieldTable<conveyor_semi>& f) {
  f.add<double>("force", &conveyor_semi::force).add<bool>("ready", &conveyor_semi::ready);
}

void conveyor_semi::on_create() {
  sprite_index = terrain_box_mask();
  visible = true;
  force = base_force;  // a speed given before this is replaced: rooms give theirs after it
}

// Direction comes from the placed frame here, not from mirroring as on the solid belt.
void conveyor_semi::on_step() { belt_step(*this, std::lround(image_index) == 1 ? -1 : 1); }

void conveyor_semi::on_draw() {
  const int cells = std::max(1, static_cast<int>(std::lround(std::abs(image_xscale))));
  belt_draw(*this, image_xscale < 0 ? x - 64 * cells : x, cells);
}

// ---------------------------------------------------------------- the block that turns walkers back

void reverseblock::on_create() { take_sprite(*this, "spr_reverseblock"); }

void reverseblock::on_draw() {
  // The arrow shows the way it sends a walker.
  const double way = image_xscale < 0 ? -1 : 1;
  each_cell(*this, [&](double cx, double cy) {
    // A mirrored sprite is drawn leftwards from its origin, so the origin moves 64 px right to
    // keep the arrow in its cell.
    eng::draw_sprite_ext(sprite_index, 0, way < 0 ? cx + 64 : cx, cy, way, 1, 0, image_blend, image_alpha);
  });
}
