/*
 * Lowers an item under a swaying canopy and, when that item is a ZOK, hands it to a player or
 * explodes it at the pipe line. The first unfrozen step picks the artwork; later steps fall, test
 * the explosion line, animate and then look for a touching player. Both endings run through
 * remove(), which leaves a parachute_away to carry the canopy off and destroys the falling chute.
 * The two chutes share the drawing code, which swings a sprite around its canopy. The wings at the
 * end work on their own: they speed up, drift sideways and destroy themselves above the room.
 */
#include "objects/item_chute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/carrier.h"
#include "objects/carry.h"
#include "objects/item.h"
#include "objects/pipe.h"
#include "objects/zok.h"
#include "objects/zok_colours.h"
#include "round/freeze.h"
#include "round/make_named.h"
#include "round/round_objects.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"

namespace {

constexpr double kPipeGap = 8;
constexpr double kHandY = 24;

// A colour without a name falls back to orange, so "zok_fat" then gives
// "spr_zok_fat_orange_chute". The caller still has to check that such a sprite exists.
std::string chute_sprite_name(const std::string& item, int col) {
  const std::string colour = col_to_str(col).value_or("orange");
  return item == "zok_fat" ? "spr_zok_fat_" + colour + "_chute" : "spr_zok_" + colour + "_chute";
}

constexpr double kCanopyY = 24;  // the canopy's centre below the sprite's top: the chute swings from it

// Draws a chute standing on its origin, swung by `angle` around its canopy's centre.
void draw_swung(int sprite, double frame, double x, double y, double angle, int blend, double alpha) {
  const eng::SpriteInfo& s = eng::AssetDB::get().sprite(sprite);
  // The arm runs from the sprite's origin up to the canopy's centre. Moving the origin along that
  // arc keeps the canopy in place while the load swings: with an arm of 100 and 8 degrees, the
  // origin goes about 13.9 px right and 1 px up.
  const double arm = s.yorig - kCanopyY;
  const double a = angle * std::numbers::pi / 180;
  eng::draw_sprite_ext(sprite, frame, x + arm * std::sin(a), y - arm + arm * std::cos(a), 1, 1, angle, blend, alpha);
}

// A random phase of up to a quarter cycle, so that chutes dropped together do not sway in step.
double random_wave() { return eng::particles().random(0, std::numbers::pi / 2); }

// Yellow ZOKs wear their own palette; the chute's canopy is drawn with them.
bool yellow_palette(int col) {
  // True means that the swap is in force and the caller must reset the shader after drawing.
  if (!col_uses_yellow_palette(col)) return false;
  const int pal = sprite_named("pal_zok_yellow");
  return pal != -4 && pal_swap(pal, 0, global.colorblind ? 1 : 0);
}

}  // namespace

// Follows the clock and not the step count: one sway takes 2 pi times 280 ms, about 1.76 s, and
// reaches 8 degrees to either side.
double chute_angle(double wave_offset) {
  return std::sin(eng::clock().current_time_ms() / 280 + wave_offset) * 8;
}

// ---------------------------------------------------------------- parachute

void parachute::expose(eng::FieldTable<parachute>& f) {
  f.add("vspd", &parachute::vspd).add("item", &parachute::item).add("col", &parachute::col);
  f.add("ready", &parachute::ready).add("toggle_pause", &parachute::toggle_pause);
  f.add("wave_offset", &parachute::wave_offset);
}

void parachute::on_create() {
  vspd = global.bside ? 2.75 : 2.25;
  wave_offset = random_wave();
  if (sprite_index == -4) sprite_index = sprite_named("spr_parachute");
  anim_init(*this);
}

// One step late, so that the drop timer's colour and item are in.
void parachute::get_ready() {
  // Set before the early returns, so that a chute without ZOK artwork still falls, showing the
  // sprite from on_create().
  ready = true;
  if (!carries_zok()) return;
  const int spr = sprite_named(chute_sprite_name(item, col));
  if (spr == -4) return;
  sprite_index = spr;
  anim_play(spr);
}

double parachute::explode_line() const {
  // With several pipes the first one decides. A pipe at y 900 gives a line at 892.
  if (const eng::Instance* p = eng::rt().first<class pipe>()) return p->y - kPipeGap;
  // No pipe to aim at: the room's kill line, where a falling ZOK would burst anyway.
  if (const eng::Instance* k = eng::rt().first<killzok>()) return eng::bbox_top(*k);
  return eng::rt().room_height();
}

void parachute::on_step() {
  if (exit_freeze(*this)) return;
  if (!ready) {
    get_ready();
    return;
  }
  y += vspd;
  // Tested before the player, so a chute that reaches the line and a player in the same step
  // explodes.
  if (eng::bbox_bottom(*this) >= explode_line()) {
    event_explode();
    return;
  }
  anim_logic();
  if (eng::Instance* p = item_touching_player(*this)) event_touch(*p);
}

// Null means that the item names no makeable kind, and callers must allow for it. Colour and
// toggle_pause go only to things derived from par_carry.
eng::Instance* parachute::make_item(double at_x, double at_y, int on_layer) {
  const eng::KindId k = makeable_kind(item);
  if (k == eng::kNoKind) return nullptr;
  eng::Instance* made = eng::rt().create(k, at_x, at_y, on_layer);
  if (auto* c = dynamic_cast<par_carry*>(made)) {
    c->col = col;
    c->toggle_pause = toggle_pause;
  }
  return made;
}

void parachute::event_explode() {
  // The ZOK is created at the chute's bottom edge and exploded at once. When make_item() returns
  // null the cast gives null too, and the chute is still removed.
  if (carries_zok())
    if (auto* z = dynamic_cast<zok*>(make_item(x, eng::bbox_bottom(*this), layer))) z->event_explode();
  remove();
}

void parachute::event_touch(eng::Instance& player) {
  if (!carries_zok()) {
    remove();
    return;
  }
  const carrier* c = carrier_of(&player);
  // Here -4 means that there is no colour to match, so a player without a carrier may take the ZOK
  // whatever its colour.
  const int bottom = c ? carry_bottom_col(*c) : -4;
  if (bottom != -4 && bottom != col) return;  // his stack is of another colour: it floats on
  // The ZOK must exist before the player's event runs, or his pick-up would have nothing to take.
  make_item(player.x, player.y - kHandY, layer);
  player.event_user(3);  // his pick-up takes the ZOK once it has counted as landed
  remove();
}

void parachute::remove() {
  auto* away = eng::rt().create_depth<parachute_away>(x, y, depth);
  away->anim_sprite = carries_zok() ? sprite_named("spr_chute_colored") : anim_sprite;
  away->anim_index = anim_index;
  // For other items col stays at -4, which makes parachute_away::on_draw() leave the palette
  // alone.
  if (carries_zok()) away->col = col;
  // Comes last, because the lines above still read this chute's fields.
  eng::rt().destroy(this);
}

void parachute::on_draw() {
  if (!ready || anim_sprite == -4) return;
  const bool swapped = yellow_palette(col);
  draw_swung(anim_sprite, anim_index, x, y, chute_angle(wave_offset), image_blend, image_alpha);
  if (swapped) eng::shader_reset();
}

// ---------------------------------------------------------------- the empty chute

void parachute_away::expose(eng::FieldTable<parachute_away>& f) {
  f.add("col", &parachute_away::col).add("hspd", &parachute_away::hspd).add("vspd", &parachute_away::vspd);
}

void parachute_away::on_create() {
  hspd = eng::particles().random(0, 1) < 0.5 ? -4 : 4;
  wave_offset = random_wave();
  anim_init(*this);
}

void parachute_away::on_step() {
  if (exit_freeze(*this)) return;
  anim_logic();
  // Starting from 0, the climb gains 0.2 px a step and levels off at 7 px a step after about 35
  // steps.
  vspd = std::max(vspd - 0.2, -7.0);
  x += hspd;
  y += vspd;
}

void parachute_away::on_draw() {
  if (anim_sprite == -4) return;
  const int pal = sprite_named("pal_chute");
  const bool swapped = col != -4 && pal != -4 && pal_swap(pal, global.colorblind ? 1 : 0, col + 1);
  draw_swung(anim_sprite, 0, x, y, chute_angle(wave_offset), image_blend, image_alpha);
  if (swapped) eng::shader_reset();
}

// ---------------------------------------------------------------- the wings

void wings_away::expose(eng::FieldTable<wings_away>& f) {
  f.add("wing_ind", &wings_away::wing_ind).add("dir", &wings_away::dir).add("hspd", &wings_away::hspd);
  f.add("vspd", &wings_away::vspd);
}

void wings_away::on_create() { dir = eng::particles().random(0, 1) < 0.5 ? -1 : 1; }

void wings_away::on_step() {
  if (exit_freeze(*this)) return;
  wing_ind += anim_speed;
  // The flapping quickens from 0.35 to 0.6 frames a step in about 21 steps.
  anim_speed = std::min(anim_speed + 0.012, 0.6);
  hspd = std::clamp(hspd + 0.1 * dir, -3.0, 3.0);
  // With the default vspd of 4 the wings first sink about 38 px over 20 steps, then rise faster
  // and faster.
  vspd = std::max(vspd - 0.2, -20.0);
  x += hspd;
  y += vspd;
  if (y < -90) eng::rt().destroy(this);
}

void wings_away::on_draw() {
  const int wing = sprite_named("spr_wing");
  if (wing == -4) return;
  // One picture serves for both wings: the second is mirrored by an x scale of -1 and set as far
  // to the other side.
  eng::draw_sprite_ext(wing, wing_ind, x - wing_width, y + wings_yoffset, 1, 1, 0, eng::c_white, image_alpha);
  eng::draw_sprite_ext(wing, wing_ind, x + wing_width, y + wings_yoffset, -1, 1, 0, eng::c_white, image_alpha);
}
