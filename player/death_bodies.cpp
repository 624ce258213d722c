#include "player/death_bodies.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "player/terrain.h"
#include "round/round_rooms.h"
#include "shell/effects.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/render_helpers.h"
#include "shell/transitions.h"
#include "shell/utilities.h"

namespace {

// The jitter of a shaking body is decoration: it has its own source so that drawing or not
// drawing a frame never changes the game's random sequence.
eng::Rng& shake_rng() {
  static eng::Rng r(3106);
  return r;
}

bool in_bonus_room() { return is_bonus_room(eng::rt().room_name()); }

// The palette column of the character that slot `player` plays.
int palette_column(int player) {
  const int who = global.player_character[player == 1 ? 1 : 0] == 1 ? 1 : 0;
  return global.palette[static_cast<size_t>(who)] + 1;
}

int palette_sprite(int char_) { return sprite_named(char_ == 1 ? "pal_durodod" : "pal_rivold"); }

// Draws one frame through the character's palette swap.
void draw_swapped(int char_, int player, int sprite, double index, double x, double y, double xs, double angle) {
  const bool swapped = pal_swap(palette_sprite(char_), global.colorblind ? 1 : 0, palette_column(player));
  eng::draw_sprite_ext(sprite, index, x, y, xs, 1, angle, eng::c_white, 1);
  if (swapped) eng::shader_reset();
}

}  // namespace

// ---------------------------------------------------------------- player_death

void player_death::expose(eng::FieldTable<player_death>& f) {
  f.add("player", &player_death::player)
      .add("facing", &player_death::facing)
      .add("restart_delay", &player_death::restart_delay)
      .add("vspd", &player_death::vspd)
      .add("grav", &player_death::grav)
      .add("shake_strength", &player_death::shake_strength)
      .add("shake_dec", &player_death::shake_dec);
}

void player_death::on_create() {
  // Both bodies of a two-player death are one death.
  if (!global.died) global.deaths += 1;
  global.died = true;
  anim_init(*this);
  alarm[alarm_arm] = 1;
  timer_add([this] {
    vspd = -12;
    grav = 0.95;
  });
  // A bonus round ends itself on a death: the body stays put and the room is not restarted.
  if (!in_bonus_room()) timer[0] = hop_frames;
  vspd = grav = 0;
  facing = 1;
}

void player_death::on_alarm(int k) {
  // One step late, so that the dying player has set restart_delay by now.
  if (k == alarm_arm && !in_bonus_room()) alarm[alarm_restart] = restart_frames - 1 + restart_delay;
  if (k == alarm_restart) restart();
}

void player_death::restart() {
  transition_triangles* t = room_goto_triangles(eng::rt().room_name());
  t->func_roomend = [] {
    global.dollars = global.dollars_start;
    global.combo_meter = global.combo_meter_start;
  };
}

void player_death::on_step() {
  anim_logic();
  shake_strength = approach(shake_strength, 0, shake_dec);
  vspd += grav;
  timer_logic(0);
  y = y + vspd;
}

void player_death::on_draw() {
  if (!visible) return;
  eng::Rng& r = shake_rng();
  const double dx = static_cast<double>(r.irandom_range(-3, 3)) * shake_strength;
  const double dy = static_cast<double>(r.irandom_range(-3, 3)) * shake_strength;
  const int who = global.player_character[player == 1 ? 1 : 0] == 1 ? 1 : 0;
  draw_swapped(who, player, anim_sprite, anim_index, x + dx, y + dy, facing, 0);
}

// ---------------------------------------------------------------- player_death_zap

void player_death_zap::expose(eng::FieldTable<player_death_zap>& f) {
  f.add("player", &player_death_zap::player)
      .add("char", &player_death_zap::char_)
      .add("facing", &player_death_zap::facing)
      .add("fire", &player_death_zap::fire)
      .add("lava", &player_death_zap::lava)
      .add("loops", &player_death_zap::loops)
      .add("create_smoke", &player_death_zap::create_smoke);
}

void player_death_zap::on_create() {
  anim_init(*this);
  event_animend = [this] { loop_ended(); };
  timer_add([this] {
    smoke();
    timer[0] = smoke_every;
  });
}

void player_death_zap::loop_ended() {
  loops += 1;
  if (loops != crisp_loops) return;
  anim_play(sprite_named(char_ == 1 ? "spr_durodod_death_zap_crisp" : "spr_rivold_death_zap_crisp"));
  eng::Audio& audio = eng::audio();
  for (const char* s : {"voice_rivold_scream_0", "voice_rivold_scream_1", "voice_durodod_scream_0",
                        "voice_durodod_scream_1", "snd_flame"}) {
    const int id = audio.find_sound(s);
    if (id != eng::kNone && audio.is_playing(id)) audio.stop(id);
  }
  if (const int sizzle = audio.find_sound("snd_sizzle"); sizzle != eng::kNone) audio_stop_play(sizzle, 0, false);
  create_smoke = true;
  smoke();
  timer[0] = smoke_every;
  // The lava stays where it is; a lightning bolt or fireball has done its work.
  if (eng::Instance* killer = lightning.get(); killer && !lava) eng::rt().destroy(killer);
}

void player_death_zap::smoke() {
  eng::Rng& r = eng::rng();
  const int puffs = r.irandom(1) == 0 ? 1 : 2;
  eng::Runtime& rt = eng::rt();
  for (int i = 0; i < puffs; ++i) {
    const char* layer = r.irandom(1) == 0 ? "Particles_Over" : "Particles_Behind";
    const double px = x + static_cast<double>(r.irandom_range(-35, 35));
    const double py = y + static_cast<double>(r.irandom_range(-110, -24));
    fx_dust* d = rt.layer_exists(layer) ? rt.create_layer<fx_dust>(px, py, layer) : rt.create_depth<fx_dust>(px, py, depth - 1);
    d->sprite_index = sprite_named("spr_fx_burnt_smoke");
    d->image_index = 0;
    d->hspd = 0;
    d->vspd = r.random_range(-5, -3);
  }
}

void player_death_zap::on_step() {
  anim_logic();
  timer_logic(0);
}

void player_death_zap::on_draw() {
  if (fire && !create_smoke)
    eng::draw_sprite_ext(sprite_named(lava ? "spr_death_fire_lava" : "spr_death_fire"), anim_index, x, y, facing, 1, 0,
                         eng::c_white, 1);
  if (fire) {
    draw_swapped(char_, player, anim_sprite, anim_index, x, y, facing, 0);
  } else {
    eng::draw_sprite_ext(anim_sprite, anim_index, x, y, facing, 1, 0, image_blend, image_alpha);
  }
}

// ---------------------------------------------------------------- gut

void gut::expose(eng::FieldTable<gut>& f) {
  expose_mover_fields(f);
  f.add("player", &gut::player)
      .add("char", &gut::char_)
      .add("facing", &gut::facing)
      .add("angle", &gut::angle)
      .add("yoff", &gut::yoff);
}

void gut::on_create() {
  physics_init(*this);
  anim_init(*this);
  event_floor = [this] {
    if (vspd <= 0) return;
    vspd = -vspd * 0.7;
    if (vspd > -2) vspd = 0;
  };
  event_wall = [this] { hspd = -hspd; };
}

void gut::on_step() {
  // Thrown out of a wall: climb free first (never further than a room is high).
  const eng::KindId sol = eng::kind_id<solid>();
  for (int i = 0; i < eng::rt().room_height() && solid_meeting(x, y, sol); ++i) y = y - 1;
  physics_apply();
  if (!alive()) return;
  anim_logic();
  angle += hspd * 1.25;
  if (on_ground()) hspd = approach(hspd, 0, 0.075);
}

// A piece spins about its picture's centre, wherever the sprite keeps its origin (a coin keeps it
// at its feet), so (x, y + yoff) is where the centre shows.
void gut::on_draw() {
  const eng::AssetDB& db = eng::AssetDB::get();
  double px = x, py = y + yoff;
  if (db.sprite_exists(anim_sprite)) {
    const auto& s = db.sprite(anim_sprite);
    const double dx = (s.w / 2.0 - s.xorig) * facing, dy = s.h / 2.0 - s.yorig;
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
    px -= dx * c + dy * sn;
    py -= -dx * sn + dy * c;
  }
  draw_swapped(char_, player, anim_sprite, anim_index, px, py, facing, angle);
}

void register_death_kinds() {
  eng::KindRegistry& k = eng::KindRegistry::get();
  k.add<player_death, eng::Instance>("player_death");
  k.add<player_death_zap, eng::Instance>("player_death_zap");
  k.add<gut, eng::Instance>("gut");
}
