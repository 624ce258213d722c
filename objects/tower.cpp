#include "objects/tower.h"

#include <array>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/kind.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/explosion.h"
#include "objects/pipe.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/round_rooms.h"
#include "shell/backgrounds.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

controller* round_controller() { return eng::rt().first<controller>(); }

// The outskirts' first two tower rooms lead straight on into the next part: the song plays on.
bool song_plays_on(std::string_view room) {
  constexpr std::array<std::string_view, 4> rooms = {"rm_outskirts_1", "rm_outskirts_2", "rm_outskirts_b1",
                                                     "rm_outskirts_b2"};
  for (std::string_view r : rooms)
    if (r == room) return true;
  return false;
}

// A blast meant for the backdrop: the tower background draws it, small, over the tower.
void backdrop_blast(double x, double y) {
  fx_explosion* fx = make_explosion(x, y, 0);
  fx->bg = true;
}

void explosion_sound(float gain) {
  const int s = sound_named("snd_explosion");
  if (s == eng::kNone) return;
  eng::Audio& a = eng::audio();
  a.stop(s);
  a.play(s, 0, false, gain);
}

}  // namespace

// ---------------------------------------------------------------- the tower

void tower::expose(eng::FieldTable<tower>& f) {
  f.add("shake", &tower::shake).add("y_sink", &tower::y_sink).add("sink", &tower::sink).add("hit_wait", &tower::hit_wait);
}

void tower::on_create() {
  timer_add([this] { rumble(); });
  if (!is_final_scroll_room(eng::rt().room_name())) {
    x = 0;
    y = 0;
  }
}

void tower::on_user(int k) {
  if (k == 0) event_tower_hit();
}

void tower::event_tower_hit() {
  shake = 1;
  hit_wait = 30;
}

// Runs through freezes: the tower sinks whatever the world does.
void tower::on_step() {
  // Where the backdrop draws it; the backdrop puts it there again when it draws.
  if (!is_final_scroll_room(eng::rt().room_name())) {
    const tower_spot t = tower_place_in_view();
    x = t.x;
    y = t.y;
  }
  if (sink) y_sink += 2.5;
  shake = approach(shake, 0, 1.0 / 12);
  timer_logic(0);
  if (hit_wait <= 0) return;
  hit_wait -= 1;
  if (hit_wait > 0) return;
  sink = true;
  timer[0] = 2;
  eng::Audio& a = eng::audio();
  if (const int boom = sound_named("snd_explosion"); boom != eng::kNone) a.set_gain(boom, 0.3f, 1500);
  if (global.bgmPlay != eng::kNone && !song_plays_on(eng::rt().room_name())) a.set_gain(global.bgmPlay, 0, 800);
}

void tower::rumble() {
  timer[0] = 15;
  shake = 1;
  eng::Rng& r = eng::rng();
  const double bx = x + static_cast<double>(r.irandom_range(-110, 110));
  const double by = y + y_sink + static_cast<double>(r.irandom_range(50, 650));
  backdrop_blast(bx, by);
  screen_shake(6.5, 6.5, 0.5);
  explosion_sound(0.6f);
}

void tower::on_room_end() {
  const int s = sound_named("snd_explosion");
  if (s != eng::kNone) eng::audio().set_gain(s, static_cast<float>(global.master_vol * global.sfx_vol));
}

// Only the final scroll has the tower standing in the room; elsewhere the backdrop draws it.
void tower::on_draw() {
  if (!is_final_scroll_room(eng::rt().room_name())) return;
  const int s = sprite_named("spr_tower");
  if (s == eng::kNone) return;
  eng::draw_sprite_ext(s, 0, xstart, ystart, image_xscale, image_yscale, 0, eng::c_white, 1);
  eng::shader_set(eng::sha_flash);
  eng::draw_sprite_ext(s, 0, xstart, ystart, image_xscale, image_yscale, 0, eng::c_white, 0.2);
  eng::shader_reset();
}

// ---------------------------------------------------------------- the win

void wizardevent_win::expose(eng::FieldTable<wizardevent_win>& f) {
  f.add("lose_hp", &wizardevent_win::lose_hp).add("blink_set", &wizardevent_win::blink_set);
  f.add("blinks", &wizardevent_win::blinks);
}

void wizardevent_win::on_create() {
  alarm[0] = 120;  // every pipe fires
  alarm[2] = 60;   // the TV turns to the Wizard
}

void wizardevent_win::on_alarm(int k) {
  controller* c = round_controller();
  if (k == 0) {
    eng::rt().each<class pipe>([](class pipe* p) { p->event_pipe_fire(); });
  } else if (k == 1) {
    // Open 5 steps, shut 5, open for good.
    blinks += 1;
    if (c) c->wizard_blink = blinks % 2 == 1;
    if (blinks < 3) alarm[1] = 5;
  } else if (k == 2 && c) {
    if (c->channel_change) c->channel_change(2, 25);
    c->wizard_sprite = sprite_named("spr_tv_wizard_intro3");
    c->wizard_sub = 0;
  }
}

// Once the flash of the last hit has faded, the Wizard blinks at what became of his tower.
void wizardevent_win::on_step() {
  const controller* c = round_controller();
  if (blink_set || !c || c->wizard_flash > 0 || c->wizard_sprite == eng::kNone ||
      c->wizard_sprite != sprite_named("spr_tv_wizard_ouch"))
    return;
  blink_set = true;
  if (controller* w = round_controller()) w->wizard_blink = false;
  alarm[1] = 5;
}

// ---------------------------------------------------------------- the shots

void zok_shoot::expose(eng::FieldTable<zok_shoot>& f) {
  f.add("vspd", &zok_shoot::vspd).add("tower_offset", &zok_shoot::tower_offset);
}

void zok_shoot::on_create() {
  tower_offset = static_cast<int>(eng::rng().irandom_range(50, 350));
  anim_init(*this);
}

// Runs through freezes, like the barrage it belongs to.
void zok_shoot::on_step() {
  if (anim_sprite == eng::kNone && sprite_index != eng::kNone) anim_init(*this);  // the pipe gave it its picture
  anim_logic();
  image_index = anim_index;
  const tower* t = eng::rt().first<tower>();
  if (vspd < 0 && y < -140) {
    if (!t) {
      event_explode();
      return;
    }
    // Now it falls in the backdrop's space, onto the tower.
    x = t->x + static_cast<double>(eng::rng().irandom_range(-110, 110));
    vspd = 12.5;
  } else if (vspd > 0) {
    if (t && y > t->y + t->y_sink + tower_offset) {
      event_explode();
      return;
    }
    vspd += 0.05;
  }
  y = y + vspd;
}

void zok_shoot::on_draw() {
  if (vspd < 0 && anim_sprite != eng::kNone) eng::draw_sprite(anim_sprite, anim_index, x, y);
}

void zok_shoot::event_explode() {
  const bool standing = kind_exists("tower");
  eng::rt().each<tower>([](tower* t) { t->event_tower_hit(); });
  backdrop_blast(x, y);
  if (auto* win = eng::rt().first<wizardevent_win>(); win && !win->lose_hp) {
    global.boss_hp -= 1;
    win->lose_hp = true;
  }
  if (controller* c = round_controller()) {
    c->wizard_flash = 1.4;
    c->wizard_sprite = sprite_named("spr_tv_wizard_ouch");
    c->wizard_sub = 0;
    // The banner 150 steps after the last shot; with no tower to watch, the next room.
    const int slot = standing ? c->timer_clear : c->timer_win;
    if (slot >= 0 && slot < static_cast<int>(c->timer.size())) c->timer[static_cast<size_t>(slot)] = 150;
  }
  screen_shake(26, 26, 0.5);
  restart_named("snd_explosion");
  eng::rt().destroy(this);
}

// ---------------------------------------------------------------- the boss fights' rain

void bossfight_rain::expose(eng::FieldTable<bossfight_rain>& f) { f.add("created_rain", &bossfight_rain::created_rain); }

void bossfight_rain::on_create() { visible = false; }

void bossfight_rain::on_step() {
  if (!created_rain) {
    const controller* c = round_controller();
    if (!c || c->durodod_timer < kBossRainStart) return;
    created_rain = true;
    rain = make_rain(eng::EmitDistribution::Linear);
    eng::part_system_automatic_update(rain.system, false);
    eng::part_system_position(rain.system, eng::rt().room_width() / 2.0, eng::rt().room_height() / 2.0 - 192);
  }
  if (!exit_freeze(*this)) eng::part_system_update(rain.system);
}

void bossfight_rain::on_cleanup() {
  free_weather(rain);
  rain = {};
}

// ---------------------------------------------------------------- the runner's win

bool tower_barrage_over() {
  const controller* c = round_controller();
  if (!c || (!c->win && !c->wizard_win)) return false;
  if (c->stage_event != "wizard") return true;
  return kind_exists("round_clear") || kind_exists("transition_triangles");
}

void register_tower_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<tower, eng::Instance>("tower");
  k.add<wizardevent_win, eng::Instance>("wizardevent_win");
  k.add<zok_shoot, eng::Instance>("zok_shoot");
  k.add<bossfight_rain, eng::Instance>("bossfight_rain");
}
