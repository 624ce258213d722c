/*
 * Runs the map's pickups, which belong to three sets that take turns: only the set numbered
 * global.orb_round can be seen and taken. A coin pays the moment a player touches it, then hides
 * instead of being destroyed, because it is shown again when its set's turn returns. When the
 * active set is used up, one of its coins calls coin_map_next_set. The orb builds on the coin and
 * adds its own reward through event_collect, leaving an orb_got that grows and fades.
 */
#include "objects/collectable_map.h"

#include <cmath>
#include <numbers>

#include "engine/collide/collide.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/core/rng.h"
#include "objects/by_name.h"
#include "objects/carrier.h"
#include "objects/gem.h"
#include "objects/item.h"
#include "objects/item_fx.h"
#include "objects/score.h"
#include "objects/zok.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "engine/audio/audio.h"

namespace {

constexpr int kSets = 3;
constexpr double kMeterAdd = 0.2;

bool partner_done() {
  const controller* c = eng::rt().first<controller>();
  return c && c->durodod_done;
}

// The green shower over a taker who carried something when he took an orb.
void green_burst(double x, double y) {
  const int ps = global.part_over;
  if (!eng::part_system_exists(ps)) return;
  // The particles still need this type after the burst, so it is only noted in
  // global.map_particles here. The emitter has done its work once it has fired and goes at once.
  const int t = eng::part_type_create();
  eng::part_type_shape(t, eng::PartShape::Disk);
  eng::part_type_size(t, 0.8, 1.1, -0.012, 0);
  eng::part_type_scale(t, 0.175, 0.175);
  eng::part_type_speed(t, 5, 8, 0, 0);
  eng::part_type_direction(t, 70, 110, 0, 0);
  eng::part_type_gravity(t, 0.4, 270);
  eng::part_type_orientation(t, 0, 20, 0, 0, false);
  eng::part_type_colour2(t, 1703743, 58150);
  eng::part_type_alpha3(t, 1, 1, 0.18);
  eng::part_type_blend(t, true);
  eng::part_type_life(t, 16, 25);
  global.map_particles[t] = 120;
  const int em = eng::part_emitter_create(ps);
  eng::part_emitter_region(ps, em, x - 24, x + 24, y, y + 48, eng::EmitShape::Rectangle,
                           eng::EmitDistribution::Linear);
  eng::part_emitter_burst(ps, em, t, static_cast<int>(std::floor(eng::particles().random(16, 19))));
  eng::part_emitter_destroy(ps, em);
}

}  // namespace

void coin_map::expose(eng::FieldTable<coin_map>& f) {
  f.add("coin_round", &coin_map::coin_round).add("collected", &coin_map::collected).add("worth", &coin_map::worth);
}

void coin_map::on_create() {
  // The frame the coin is placed with chooses its set. It must be 0 to 2, as coin_map_next_set
  // gives no other number.
  coin_round = static_cast<int>(image_index);
  if (sprite_index == -4) sprite_index = sprite_named("spr_coin_map");
  image_speed = 0;
  image_alpha = active() ? 1 : 0;
}

bool coin_map::active() const { return coin_round == global.orb_round; }

void coin_map_next_set() {
  global.orb_round = (global.orb_round + 1) % kSets;
  eng::rt().each<coin_map>([](coin_map* c) {
    if (c->coin_round == global.orb_round) {
      c->collected = false;
      c->image_alpha = 1;
    } else {
      c->image_alpha = 0;
    }
  });
}

void coin_map::on_step() {
  if (exit_freeze(*this) || !active()) return;
  if (!collected) {
    // Map coins meet the players' standing bodies, whatever pose they are in.
    const int body = sprite_named("spr_mask_player");
    for (eng::Instance* p : item_players()()) {
      const int mask = p->mask_index;
      // The mask is borrowed for this one test and put back before the player is used again. If
      // the sprite is missing, his current mask serves.
      if (body != -4) p->mask_index = body;
      const bool hit = eng::place_meeting(*this, x, y, *p);
      p->mask_index = mask;
      if (!hit) continue;
      if (const int s = sound_named("snd_nab"); s != -4) {
        const int v = audio_stop_play(s, 0, false);
        eng::audio().set_gain(v, 0.22f);
        eng::audio().set_pitch(v, 2);
      }
      collected = true;
      image_alpha = 0;
      event_collect(*p);
      score_add(worth);
      // The first player found takes it, so a coin touched by two pays once.
      break;
    }
  }
  // Taken coins of the active set ask this every step, so a turn held back by partner_done comes
  // once that ends. After the turn they are inactive and return at the top, so the set advances
  // only once.
  if (!collected || partner_done()) return;
  bool left = false;
  eng::rt().each<coin_map>([&](coin_map* c) { left = left || (c->active() && !c->collected); });
  if (!left) coin_map_next_set();
}

void coin_map::on_draw() {
  if (image_alpha > 0) draw_self();
}

// ---------------------------------------------------------------- orb

void orb::expose(eng::FieldTable<orb>& f) {
  f.add("zok_timer_add", &orb::zok_timer_add).add("time_angle", &orb::time_angle).add("yoff", &orb::yoff);
}

void orb::on_create() {
  // Set before the base create, which would otherwise give the orb the coin's sprite.
  if (sprite_index == -4) sprite_index = sprite_named("spr_orb");
  mask_index = sprite_named("spr_mask_pickup");  // the orb picture has no mask of its own
  coin_map::on_create();
  worth = 0.05;
  xstart = x;
  ystart = y;
}

void orb::on_step() {
  time_angle += 8;
  // The bob goes into yoff and not into y, so the touch test stays in place.
  yoff = item_dsin(xstart / 64 * 90 + time_angle) * 2;
  coin_map::on_step();
}

void orb::event_collect(eng::Instance& player) {
  global.combo_meter += kMeterAdd;
  bool carried_any = false;
  if (carrier* c = carrier_of(&player))
    for (const eng::Handle& h : c->list_carry) {
      auto* thing = dynamic_cast<par_carry*>(h.get());
      if (!thing) continue;
      // Set before the kind is tested: a carried thing that is neither gem nor ZOK still brings
      // the shower, but gets no time and no flash.
      carried_any = true;
      // Only what burns down gets more time: a ZOK's fuse, a gem's life.
      if (auto* g = dynamic_cast<gem*>(thing)) {
        g->life += zok_timer_add;
      } else if (auto* z = dynamic_cast<zok*>(thing)) {
        z->timer[static_cast<size_t>(z->timer_fuse)] += zok_timer_add;
      } else {
        continue;
      }
      thing->flash_nuclear_alpha = 1;
    }
  eng::rt().create_layer<orb_got>(x, y, "Instances");
  if (carried_any) green_burst(x, y);
}

void orb::on_draw() {
  if (image_alpha <= 0) return;
  // Every 64 pixels shift the wobble by an eighth of a cycle, so neighbours differ. Width and
  // height change oppositely, 1.04 by 0.96 at the peak.
  const double k = (xstart + ystart) / 64 * std::numbers::pi / 4;
  const double wobble = std::sin(eng::clock().current_time_ms() / 275 + k) * 0.04;
  eng::draw_sprite_ext(sprite_index, image_index, x, y + yoff, 1 + wobble, 1 - wobble, 0, image_blend, image_alpha * 0.8);
  const int outline = sprite_named("spr_orb_outline");
  if (outline != -4)
    eng::draw_sprite_ext(outline, 0, x, y + yoff, 1 + wobble, 1 - wobble, 0, image_blend, image_alpha);
}

void orb_got::on_create() {
  image_alpha = 0.8;
  if (sprite_index == -4) sprite_index = sprite_named("spr_orb");
}

void orb_got::on_step() {
  // Gone on the 13th step, when 0.8 - 13 * 0.065 falls below 0. No freeze is tested, so it fades
  // on through one.
  image_alpha -= 0.065;
  scale += 0.04;
  if (image_alpha <= 0) eng::rt().destroy(this);
}

void orb_got::on_draw() {
  eng::gpu_set_blendmode(eng::bm_add);
  eng::draw_sprite_ext(sprite_index, 0, x, y, scale, scale, 0, eng::c_white, image_alpha);
  eng::gpu_set_blendmode(eng::bm_normal);
}
