/*
 * Runs breakable boxes from a table of looks: construction copies a row, init_body sets up the
 * body, and event_ready keeps the crate hidden until its spot is free. Each unfrozen step then
 * tests for a player inside, falls or hovers, and tests for a blast. Those hits, and contact hits
 * from outside, go through event_break, which counts down hp and finally throws shards, releases
 * the item and destroys the crate. Callers must therefore check alive() after a hit before
 * touching the crate further.
 */
#include "objects/crate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "objects/collectable.h"
#include "objects/explosion.h"
#include "objects/item_chute.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/effects.h"
#include "shell/game_globals.h"

namespace {

// Rows follow the field order of crate_look and pair by index with kKinds below, so a new kind
// needs an entry at the same position in both.
constexpr crate_look kLooks[] = {
    {"spr_crate_96", 96, 1, 1.2, true, "snd_break_wood", "spr_crate_shards", 0.5, "coin", 61},
    {"spr_crate_64", 64, 1, 1.2, true, "snd_break_wood", "spr_crate_shards", 0.3, "coin", 61},
    {"spr_crate_128", 128, 1, 1.2, true, "snd_break_wood", "spr_crate_shards", 1, "coin", 80},
    {"spr_itemcrate", 96, 1, 0, false, "snd_break_wood", "spr_crate_shards", 0.3, "dynalife", 61},
    {"spr_metal_128", 128, 2, 0, false, "snd_break_metal", "spr_metal_shards", 1, "coin", 61},
    {"spr_bricks_128", 128, 1, 0, false, "snd_break_bricks", "spr_brick_shards", 1, "coin", 80},
    {"spr_bricks_96", 96, 1, 1.2, true, "snd_break_wood", "spr_brick_shards", 0.5, "coin", 61},
};
constexpr const char* kKinds[] = {"crate", "crate_64", "crate_128", "itemcrate", "metal_128", "bricks_128", "bricks_96"};

bool final_room() {
  const std::string& r = eng::rt().room_name();
  return r == "rm_final" || r == "rm_final_b";
}

// The crate's sprite, or a plain box of its size with the origin on its bottom-left corner.
int crate_sprite(const char* name, int size) {
  eng::AssetDB& db = eng::AssetDB::get();
  const int id = db.sprite_find(name);
  if (id != eng::kNone) return id;
  eng::SpriteInfo s;
  s.name = name;
  s.w = s.h = size;
  // Pixel edges are inclusive: a 96 px box has its origin and its far bounds at 95.
  s.yorig = size - 1;
  s.mask = eng::MaskKind::Box;
  s.bbox_right = s.bbox_bottom = size - 1;
  s.frames.resize(2);
  return db.add_sprite(std::move(s));
}

}  // namespace

// Compares the text, not the pointers. An unknown kind gets the first row, the plain 96 px crate.
const crate_look& crate::crate_look_of(const char* kind) {
  for (size_t i = 0; i < std::size(kKinds); ++i)
    if (std::string_view(kKinds[i]) == kind) return kLooks[i];
  return kLooks[0];
}

// The base constructor applies the plain crate's row first and a derived constructor then
// overwrites it, so each field that differs between kinds has to be copied here.
void crate::set_look(const crate_look& l) {
  sprite_name_ = l.sprite;
  size = l.size;
  hp = l.hp;
  grav = l.grav;
  jumpable = l.jumpable;
  break_sound = l.break_sound;
  strength = l.strength;
  item = l.item;
  wing_width = l.wing_width;
  shard_sprite = sprite_named(l.shards);
}

bool crate_spot_taken(double left, double top, double right, double bottom) {
  // Both players count: a crate never appears around either of them.
  for (const char* k : {"par_player", "par_enemy"}) {
    // A kind that is not registered is skipped, so it blocks nothing.
    const eng::KindId kind = kind_named(k);
    if (kind != eng::kNoKind && eng::collision_rectangle(left, top, right, bottom, kind, false, nullptr)) return true;
  }
  return false;
}

void crate::init_body() {
  // The look's gravity is kept aside and put back, so it holds whatever physics_init leaves in
  // grav.
  const double g = grav;
  physics_init(*this);
  grav = g;
  has_gravity = g > 0;
  sprite_index = crate_sprite(sprite_name_, size);
  image_speed = 0;
  visible = true;
  // A 96 px crate placed at y 100 gets y 195, and centre_y() then gives 148, the middle of the
  // box. Running this twice would shift the crate down again.
  y += size - 1;  // the room places the top-left corner; the origin is the bottom-left pixel
  xstart = x;
  ystart = y;
}

// The first try comes right at creation, so a crate on a free spot is there from the start.
void crate::on_create() {
  init_body();
  event_ready();
}

bool crate::event_ready() {
  if (ready) return true;
  // The tested square is a quarter larger than the crate: for 96 px it reaches 60 px each way from
  // the centre, 12 px beyond each side.
  const double half = size * 1.25 / 2;
  const double cx = xstart + size / 2.0, cy = ystart - size / 2.0;
  if (crate_spot_taken(cx - half, cy - half, cx + half, cy + half)) {
    // A waiting crate is shrunk to nothing; the full scale returns together with its start place
    // once the spot is clear.
    image_xscale = image_yscale = 0;
    return false;
  }
  x = xstart;
  y = ystart;
  image_xscale = image_yscale = 1;
  // This is never taken back here, so a player walking up later does not hide the crate again.
  ready = true;
  if (!global.playground && !final_room()) event_smoke();
  return true;
}

void crate::event_smoke() {
  auto* s = eng::rt().create_layer<fx>(centre_x(), centre_y(), "Particles_Over");
  s->sprite_index = sprite_named("spr_fx_smoke");
  s->image_xscale = s->image_yscale = size == 64 ? 1.1 : 2;
}

void crate::on_step() {
  if (exit_freeze(*this)) return;
  // The counter is compared before it goes up, so this happens on the second unfrozen step.
  if (steps++ == 1 && wings) grav = 0;  // room code sets the wings after creation
  if (!event_ready()) {
    own_step();
    return;
  }
  // A player inside the crate (it fell on him, or he was put there) breaks it, either player.
  const eng::KindId players = kind_named("par_player");
  // This path skips the once-a-step guard of event_contact_hit, but it runs once a step anyway: a
  // two-hit crate lasts until the second step of overlap.
  if (players != eng::kNoKind && eng::place_meeting(*this, x, y, players)) {
    event_break();
    if (!alive()) return;
  }
  if (!wings && !final_room()) fall();
  else vspd = 0;
  if (wings) {
    wing_ind += 0.35;
    // The start column shifts the phase, so winged crates in different columns bob out of time
    // with each other. The swing is 3 px either way, with a full cycle in about 31 steps.
    wings_sin = 3 * std::sin(xstart / 64 * 90 / std::numbers::pi + time);
    time += 0.2;
  } else {
    wings_sin = 0;
  }
  // Each step inside a blast costs one hp, so a metal crate needs two such steps or an earlier
  // hit.
  if (eng::place_meeting(*this, x, y, eng::kind_id<explosion_radius>())) {
    event_break();
    if (!alive()) return;
  }
  own_step();
}

// The mover's fall, then a second one of the same speed; the second stops on whatever is below,
// so a crate never sinks into a floor.
void crate::fall() {
  // A crate without gravity skips the mover while it is at rest, but still moves if something gave
  // it speed.
  if (has_gravity || vspd != 0 || hspd != 0) physics_apply();
  if (!alive()) return;
  vspd = std::min(vspd, 12.0);
  // The fraction is dropped: a speed of 3.8 gives 3 single-pixel moves, each with its own test for
  // a solid just below.
  for (int i = 0; i < static_cast<int>(vspd); ++i) {
    if (solid_meeting(x, y + 1, eng::kind_id<solid>())) {
      vspd = 0;
      return;
    }
    y += 1;
  }
}

void crate::event_break() {
  hp -= 1;
  // With hp 2 the first hit shows the next frame and stops at the test below; the second goes on
  // to the break.
  image_index = image_index + 1;  // the damage frame
  if (hp > 0) return;
  // The burst, the item and the wings read the crate's place and look, so all of them come before
  // the destroy.
  shards_burst();
  release_item();
  if (wings) {
    auto* w = static_cast<wings_away*>(eng::rt().create_depth(eng::kind_id<wings_away>(), centre_x(), centre_y() - 12, depth + 1));
    w->wing_ind = wing_ind;
    w->wing_width = wing_width;
  }
  // A strength of 0.5 gives a shake of 5, and the same number scales the break sound.
  screen_shake(10 * strength, 10 * strength);
  play_named(break_sound, strength);
  eng::rt().destroy(this);
}

void crate::event_contact_hit() {
  // The counter stands still during a freeze, so further contacts in that time count as the same
  // step.
  if (last_contact_step == steps) return;
  last_contact_step = steps;
  event_break();
}

void crate::shards_burst() {
  auto& r = eng::particles();
  // The range is rounded down, giving 7 to 9 shards in practice.
  const int n = static_cast<int>(std::floor(r.random(7, 10)));
  for (int i = 0; i < n; ++i) {
    auto* s = eng::rt().create_layer<fx>(centre_x() + r.random(-40, 40), centre_y() + r.random(-40, 40), "Particles_Over");
    s->sprite_index = shard_sprite;
    // Each shard shows its own frame, and the zero animation speed keeps it there.
    s->image_index = i;
    s->anim_speed = 0;
    s->destroy = fx::destroy_outside;
    const double speed = std::floor(r.random(7, 13));
    // Angles from 50 to 130 degrees form an upward fan. As y grows downwards the sine is negated:
    // 90 degrees at speed 10 gives a vspd of -10.
    const double dir = std::floor(r.random(50, 131)) * std::numbers::pi / 180;
    s->hspd = std::cos(dir) * speed;
    s->vspd = -std::sin(dir) * speed;
    s->grav = 0.7;
    s->image_angle = r.random(-20, 20);
    s->rotate_spd = (r.random(0, 1) < 0.5 ? -1 : 1) * (r.random(0, 1) < 0.5 ? 2 : 4);
  }
}

void crate::release_item() {
  if (item.empty() || item == "none") return;
  const eng::KindId kind = kind_named(item);
  // A name that matches no registered kind lets out nothing, and the crate still breaks.
  if (kind == eng::kNoKind) return;
  eng::Instance* it = eng::rt().create_layer(kind, x, y - size / 2.0, "Instances_Over");
  if (auto* c = dynamic_cast<coin*>(it)) {
    // A coin pays at once, whoever or whatever broke the crate.
    c->x = centre_x();
    c->y = centre_y();
    c->event_collect_start();
  }
}

void crate::on_draw() {
  if (!ready) return;
  // The bob is added only when drawing, so the solid body stays put for whoever stands on it.
  eng::draw_sprite_ext(sprite_index, image_index, x, y + wings_sin, image_xscale, image_yscale, angle, image_blend,
                       image_alpha);
  if (!wings) return;
  const int wing = sprite_named("spr_wing");
  const double wy = centre_y() - 12 + wings_sin;
  eng::draw_sprite_ext(wing, wing_ind, centre_x() - wing_width, wy, 1, 1, 0, eng::c_white, image_alpha);
  // The right wing is the same sprite mirrored.
  eng::draw_sprite_ext(wing, wing_ind, centre_x() + wing_width, wy, -1, 1, 0, eng::c_white, image_alpha);
}

void crate::expose(eng::FieldTable<crate>& f) {
  f.add("hp", &crate::hp).add("item", &crate::item).add("jumpable", &crate::jumpable);
  f.add("break_sound", &crate::break_sound).add("ready", &crate::ready).add("wings", &crate::wings);
  f.add("wing_width", &crate::wing_width).add("wing_ind", &crate::wing_ind).add("wings_sin", &crate::wings_sin);
  f.add("time", &crate::time).add("angle", &crate::angle);
  expose_mover_fields(f);
}

// ---------------------------------------------------------------- item crate

// It waits for its first step to try appearing.
void itemcrate::on_create() { init_body(); }

void itemcrate::own_step() {
  // Replaces the 0 that the crate's step just stored for a wingless crate. As that step calls this
  // while hidden too, the sparkles and fading copies already mark the spot where the crate will
  // appear.
  wings_sin = 6 * std::sin(time);
  time += 0.135;
  angle = 1.75 * std::sin(1.5 * time);
  auto& r = eng::particles();
  if (own_steps_ % 5 == 0) {
    auto* s = eng::rt().create_layer<fx>(centre_x() + r.random(-size / 2.0, size / 2.0),
                                         centre_y() + r.random(-size / 2.0, size / 2.0), "Particles_Over");
    s->sprite_index = sprite_named("spr_fx_sparkle_tiny_yellow");
  }
  // Copies come at counts 2, 32, 62 and so on. Each fades from 0.5 by 0.025 a step, so it is gone
  // after about 20 steps, before the next one.
  if (own_steps_ >= 2 && (own_steps_ - 2) % 30 == 0) {
    auto* g = eng::rt().create_layer<fx>(x, y, "Particles_Behind");
    g->sprite_index = sprite_index;
    g->anim_speed = 0;
    g->image_alpha = 0.5;
    g->image_alpha_to = 0;
    g->image_alpha_spd = 0.025;
    g->destroy = fx::destroy_alpha;
    g->xscale_add = g->yscale_add = 0.025;
    g->bm = 1;
  }
  ++own_steps_;
}

void register_crate_kinds() {
  auto& k = eng::KindRegistry::get();
  // The second type is the parent kind: a search for solid also finds crates, and a search for
  // crate finds the whole family.
  k.add<crate, solid>("crate");
  k.add<crate_64, crate>("crate_64");
  k.add<crate_128, crate>("crate_128");
  k.add<itemcrate, crate>("itemcrate");
  k.add<metal_128, crate>("metal_128");
  k.add<bricks_128, crate>("bricks_128");
  k.add<bricks_96, crate>("bricks_96");
}
