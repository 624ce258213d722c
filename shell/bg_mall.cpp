/*
 * Draws the mall and runs the shoppers on its gallery. draw_mall creates a bg_mall_npc_spawner
 * when there is none; the spawner's timer makes shoppers, and these walk across and destroy
 * themselves past the far end. Their own on_draw is empty, because draw_mall has to paint them
 * between two layers of the building. A freeze stops the spawner and the shoppers but not the
 * clouds.
 */
#include "shell/bg_mall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "objects/by_name.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

constexpr int haze_a = 12045479;  // (167, 204, 183)
constexpr int haze_b = 16768943;  // (175, 223, 255)
constexpr double guy_scale = 0.85;

}  // namespace

void bg_mall::expose(eng::FieldTable<bg_mall>& f) { f.add("clouds_x", &bg_mall::clouds_x); }

void bg_mall::on_create() {
  bg_script = [this] { draw_mall(); };
  clouds_x = 0;
  tell_tv(1);
}

void bg_mall::on_step() {
  // The clouds over the glass drift on through freezes.
  clouds_x -= 0.12;
  const double w = eng::sprite_get_width(sprite_named("spr_bg_kraxtown_clouds"));
  if (w > 0 && clouds_x <= -w) clouds_x = 0;
}

void bg_mall::draw_mall() {
  get_cams(*this);
  const std::string& room = eng::rt().room_name();
  // The sky, clouds, building and shoppers must share this shift, or the shoppers would leave the
  // gallery floor.
  const double off = room == "rm_round_8" ? -107 : 0;
  const int haze = global.bside ? haze_b : haze_a;
  const int side = global.bside ? 1 : 0;

  const int sky = sprite_named("spr_bg_mall_sky");
  draw_bg_hazed(sky, 0, sky, side, camx, camy + off, eng::c_white, 0.9);
  draw_bg_ext(sprite_named("spr_bg_kraxtown_clouds"), 0, camx + clouds_x, camy + 12 + off, 1, 1, 0, eng::c_white,
              0.5, true);

  const int mall = sprite_named("spr_bg_mall");
  draw_bg_hazed(mall, 0, mall, 1, camx * 0.9, camy + off, haze, 0.4);

  // The shoppers, deepest first, between the shops and the gallery's railing.
  std::vector<bg_mall_npc*> guys;
  eng::rt().each<bg_mall_npc>([&](bg_mall_npc* g) { guys.push_back(g); });
  // Greater depth is drawn first. The stable sort leaves shoppers of equal depth in the order they
  // were collected, so the sort itself cannot make overlapping ones swap places.
  std::stable_sort(guys.begin(), guys.end(), [](const bg_mall_npc* a, const bg_mall_npc* b) { return a->depth > b->depth; });
  const int guy = sprite_named("spr_bg_mall_guy"), guy_overlay = sprite_named("spr_bg_mall_guy_overlay");
  for (const bg_mall_npc* g : guys) {
    // A shopper's x is measured along the gallery, not in the room. With camx at 1000, one at -128
    // is drawn at 900 - 128 = 772, which is 228 pixels left of the view.
    const double gx = camx * 0.9 + g->x, gy = camy + 403 + off + g->y;
    draw_bg_ext(guy, g->frame, gx, gy, guy_scale * g->facing, guy_scale);
    draw_bg_ext(guy_overlay, g->frame, gx, gy, guy_scale * g->facing, guy_scale, 0, haze, 0.4);
  }

  const int bars = sprite_named("spr_bg_mall_bars");
  draw_bg_hazed(bars, 0, bars, 1, camx * 0.9, camy + off, haze, 0.4);

  if (!eng::rt().first<bg_mall_npc_spawner>()) eng::rt().create(eng::kind_id<bg_mall_npc_spawner>(), 0, 0, layer);

  bg_draw_tower(haze);

  if (global.bside && !kind_exists("tower")) {
    const int hang = sprite_named("spr_bg_xmas_1");
    draw_bg_hazed(hang, 0, hang, 1, camx * 0.725, camy * 0.725, haze, 0.515);
    const int tree = sprite_named("spr_bg_xmas");
    const double ty = camy * 0.525 + (room == "rm_mall_extrab1" ? 95 : 0);
    draw_bg_hazed(tree, 0, tree, 1, camx * 0.525, ty, haze, 0.46);
  }
}

// ---- shoppers

void bg_mall_npc_spawner::expose(eng::FieldTable<bg_mall_npc_spawner>& f) {
  f.add("timer_spawn", &bg_mall_npc_spawner::timer_spawn);
}

void bg_mall_npc_spawner::on_create() {
  // The slot must exist before spawn runs, since spawn writes the delay into timer[timer_spawn]
  // and the initial -1 is no valid index.
  timer_spawn = timer_add([this] { spawn(); });
  // The direct call brings the first shopper at once instead of after a full delay.
  spawn();
}

void bg_mall_npc_spawner::on_step() {
  if (exit_freeze(*this)) return;
  timer_logic(timer_spawn);
}

void bg_mall_npc_spawner::spawn() {
  // Each spawn sets the delay for the next one; without this line the chain would end.
  timer[static_cast<size_t>(timer_spawn)] = static_cast<double>(eng::rng().irandom_range(480, 750));
  int side = eng::rng().choose(std::vector<int>{-1, 1});
  const size_t n = last_sides.size();
  // After two shoppers from the right (1, 1), another 1 becomes -1; after 1, -1 either side
  // stands.
  if (n >= 2 && last_sides[n - 1] == side && last_sides[n - 2] == side) side = -side;

  const int sprite = sprite_named("spr_bg_mall_guy");
  // At least one frame keeps the random range from going negative and the modulo below from
  // dividing by zero.
  const int frames = std::max(1, eng::sprite_get_number(sprite));
  int frame = static_cast<int>(eng::rng().irandom(frames - 1));
  // Nobody wears the same face twice at once; with every face on the gallery the pick stands.
  for (int tries = 0; tries < frames; ++tries) {
    bool taken = false;
    eng::rt().each<bg_mall_npc>([&](bg_mall_npc* g) { taken = taken || g->frame == frame; });
    if (!taken) break;
    // With four faces and 2 and 3 taken, a pick of 2 moves to 3 and then to 0. If none is free, as
    // many steps as there are faces lead back to the first pick.
    frame = (frame + 1) % frames;
  }
  auto* g = static_cast<bg_mall_npc*>(eng::rt().create(eng::kind_id<bg_mall_npc>(), side < 0 ? -128 : 1536, 0, layer));
  g->dir = -side;
  // The picture looks left unmirrored, so walking right needs the negative scale.
  g->facing = g->dir > 0 ? -1 : 1;
  g->frame = frame;

  last_sides.push_back(side);
  while (last_sides.size() > 10) last_sides.pop_front();
}

void bg_mall_npc::expose(eng::FieldTable<bg_mall_npc>& f) {
  f.add("dir", &bg_mall_npc::dir).add("facing", &bg_mall_npc::facing).add("frame", &bg_mall_npc::frame);
}

void bg_mall_npc::on_step() {
  if (exit_freeze(*this)) return;
  x += dir;
  facing = dir > 0 ? -1 : 1;
  // The scooter glides; everyone else bobs with their steps.
  y = frame == 1 ? 10 : 14 + 3 * std::sin(eng::clock().current_time_ms() / 95);
  // Both entry points, -128 and 1536, lie 172 pixels inside these limits, so a new shopper is not
  // removed at once. Crossing takes 1837 steps, which at 480 or more between spawns allows four at
  // a time. Nothing may touch the shopper after destroy.
  if (x > 1708 || x < -300) eng::rt().destroy(this);
}
