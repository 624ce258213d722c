/*
 * Plays blasts as animations that repeat their tail, then shrink and destroy themselves. The
 * harmful blast runs that same step first, then switches the mask of a separate hurt box to suit
 * the frame reached, and takes the box with it on cleanup. Falling debris works differently: its
 * shards are plain records, added in the end step but both moved and removed while drawing.
 */
#include "objects/explosion.h"

#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "objects/zok_colours.h"
#include "round/camera.h"
#include "round/freeze.h"

void fx_explosion::expose(eng::FieldTable<fx_explosion>& f) {
  f.add("bg", &fx_explosion::bg).add("loop_die", &fx_explosion::loop_die).add("loops", &fx_explosion::loops);
  f.add("scale", &fx_explosion::scale).add("out", &fx_explosion::out);
}

void fx_explosion::on_create() {
  anim_init(*this);
  timer_add([this] { scale -= 0.25; });
  event_animend = [this] {
    const int frames = eng::AssetDB::get().sprite_exists(anim_sprite)
                           ? eng::AssetDB::get().sprite(anim_sprite).frame_count()
                           : 1;
    // Jumps back to the third-last frame, so a 10-frame sprite repeats frames 7 to 9; short or
    // missing sprites clamp to 0. With loop_die at 3 that means one full play and two repeats
    // before out is set.
    anim_index = std::max(0, frames - 3);
    loops += 1;
    if (loops >= loop_die) out = true;
  };
}

// Runs through freezes: a blast finishes on time whatever the world does.
void fx_explosion::on_step() {
  anim_logic();
  if (!out) return;
  // Rearms the spent slot for the next notch. From scale 1 it goes to 0.75, then 0.5, where the
  // blast ends; a larger starting scale takes more notches.
  if (timer[0] <= -1) timer[0] = 2;
  timer_logic(0);
  if (scale <= 0.5) eng::rt().destroy(this);
}

void fx_explosion::on_draw() {
  if (bg || anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y, image_xscale * scale, image_yscale * scale, 0, eng::c_white, 1);
}

fx_explosion* make_explosion(double x, double y, int col) {
  auto* fx = eng::rt().create_layer<fx_explosion>(x, y, "Particles_Over");
  fx->anim_sprite = sprite_named(explosion_sprite_name(col));
  fx->anim_index = 0;
  return fx;
}

void explosion_hurt::on_create() {
  fx_explosion::on_create();
  const eng::KindId k = kind_named("par_hurt");
  // Without this kind the blast is only a picture: the handle stays empty, and the step and
  // cleanup skip it.
  if (k == eng::kNoKind) return;
  eng::Instance* box = eng::rt().create(k, x, y, layer);
  box->visible = false;
  box->mask_index = sprite_named("spr_undefined");
  hurt_box = eng::Handle(box);
}

void explosion_hurt::on_step() {
  fx_explosion::on_step();
  if (eng::Instance* box = hurt_box.get()) {
    const int mask = sprite_named("spr_fx_explosion_hurt");
    box->sprite_index = harmful() ? mask : -4;
    box->mask_index = harmful() ? mask : -4;
  }
}

void explosion_hurt::on_cleanup() {
  // The box is an instance of its own and would outlive the blast if not destroyed here.
  if (eng::Instance* box = hurt_box.get()) eng::rt().destroy(box);
}

void explosion_radius::on_create() {
  visible = false;
  sprite_index = sprite_named("spr_fx_explosion");
  timer_add([this] { eng::rt().destroy(this); });
  timer[0] = 1;
}

void explosion_radius::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(0);
}

void debris::on_end_step() {
  if (exit_freeze(*this)) return;
  // Shards are drawn at y + s.y, so they fall relative to the view, not the room.
  y = get_cams().camy;
  time -= 1;
  // A drawn time of 10 brings the next shard on the 11th unfrozen step, as the count must reach
  // -1.
  if (time > -1) return;
  const int spr = sprite_named("spr_tower_wall_shards");
  const int frames = spr != -4 ? eng::AssetDB::get().sprite(spr).frame_count() : 1;
  auto& r = eng::rng();
  shard s;
  s.x = static_cast<double>(r.irandom(1600));
  s.angle = static_cast<double>(r.irandom(359));
  s.dir = r.irandom(1) ? 1 : -1;
  s.scale = r.random_range(0.5, 0.75);
  s.frame = static_cast<double>(r.irandom(frames - 1));
  shards.push_back(s);
  time = static_cast<double>(r.irandom_range(10, 60));
}

void debris::on_draw() {
  const int spr = sprite_named("spr_tower_wall_shards");
  const bool moving = !exit_freeze(*this);
  for (size_t i = 0; i < shards.size();) {
    shard& s = shards[i];
    if (spr != -4) {
      eng::draw_sprite_ext(spr, s.frame, s.x, y + s.y, s.scale, s.scale, s.angle, eng::c_white, 1);
      eng::draw_sprite_ext(spr, s.frame, s.x, y + s.y, s.scale, s.scale, s.angle, eng::c_black, 0.35);
    }
    if (moving) {
      s.y += s.vspd;
      s.vspd += s.grav;
      s.angle += s.dir;
      s.life += 1;
      if (s.life > 240) {
        // The next shard slides into index i, so i must not advance, and s must not be used after
        // the erase.
        shards.erase(shards.begin() + static_cast<long>(i));
        continue;
      }
    }
    ++i;
  }
}
