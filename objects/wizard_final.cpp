/*
 * Plays the ending at the top of the final scroll. Once a player climbs past the top marker,
 * wizard_final pins the players in place, looks at them and shows a button prompt; the
 * explosion_radius blasts that touch him then count as hits. state goes from 0 (waiting) to 1 (has
 * looked) to 2 (dead), and a hit can lead to 2 from either of the others. His death starts a timer
 * that drops final_nuke, which in turn changes his picture as it falls and lands and creates
 * final_blow.
 */
#include "objects/wizard_final.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/collectable.h"
#include "objects/explosion.h"
#include "objects/score.h"
#include "player/par_player.h"
#include "player/solid.h"
#include "round/camera_markers.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "shell/glyphs.h"
#include "shell/utilities.h"

namespace {

// Checks that the kind is registered before asking for an instance, so callers get null in both
// cases and must test for it.
controller* the_controller() {
  return eng::kind_id<controller>() == eng::kNoKind ? nullptr : eng::rt().first<controller>();
}

int play_voice(const std::string& name) {
  const int s = sound_named(name);
  return s == eng::kNone ? eng::kNone : eng::audio().play(s, 0, false);
}

}  // namespace

double final_top_y(double fallback) {
  const cam_final_maxY* top = eng::rt().first<cam_final_maxY>();
  return top ? top->y.get() : fallback;
}

// ---- wizard_final ------------------------------------------------------------------------------

void wizard_final::on_create() {
  for (size_t i = 0; i < pain_order.size(); ++i)
    voices_ow[i] = sound_named("voice_wizard_pain" + std::to_string(pain_order[i]));
  sprite_index = sprite_named("spr_wizard_final");
  anim_init(*this);
  timer_look = timer_add([this] { event_look(); });
  timer_window = timer_add([this] { hits_last = true; });
  timer_nuke = timer_add([] {
    eng::rt().each<final_nuke>([](final_nuke* n) { n->event_nuke_drop(); });
  });
  // When the turn of the head has played through, both he and his TV picture go over to their
  // looping "boil" sprites. Other animations end without a change here.
  event_animend = [this] {
    if (anim_sprite == sprite_named("spr_wizard_final_look")) {
      play_sprite("spr_wizard_final_look_boil", 1);
      if (controller* c = the_controller()) {
        c->wizard_sprite = sprite_named("spr_tv_wizard_huh_turn_boil");
        c->wizard_sub = 0;
      }
    }
  };
}

void wizard_final::play_sprite(const char* name, double speed) {
  anim_play(sprite_named(name));
  anim_speed = speed;
}

// The order matters. hit_step runs before take_blasts because it needs the blasts that take_blasts
// destroys, and because a killing hit must set state 2 before take_blasts picks a picture.
// hold_players comes before the look timer is armed, so final_ended counts in the same step. A
// freeze or a missing player 1 stops all of it, timers included.
void wizard_final::on_step() {
  player* p1 = eng::rt().first<player>();
  if (exit_freeze(*this) || !p1) return;
  // 1.
  if (voice_wait > 0) voice_wait -= 1;
  // 2.
  const auto blasts = eng::instance_place_list(*this, x, y, eng::kind_id<explosion_radius>(), false);
  if (!blasts.empty()) hit_step(static_cast<int>(blasts.size()));
  // 3.-4.
  hold_players();
  controller* c = the_controller();
  // Waits for player 1 to land, then looks 30 steps later. State 0 and the idle timer keep the
  // countdown from being restarted.
  if (c && c->final_ended && state == 0 && timer[static_cast<size_t>(timer_look)] <= -1 && p1->grounded)
    timer[static_cast<size_t>(timer_look)] = 30;
  // 5.
  timer_logic(timer_look);
  timer_logic(timer_window);
  timer_logic(timer_nuke);
  anim_logic();
  // 6.
  if (prompt) {
    prompt_alpha = approach(prompt_alpha, 1, 1.0 / 15);
    if (--prompt_swap_delay_count <= 0) {
      prompt_swap_delay_count = prompt_swap_delay;
      prompt_ind = 1 - prompt_ind;
    }
  } else {
    prompt_alpha = approach(prompt_alpha, 0, 0.1);
  }
  // 7.
  take_blasts();
}

// Runs once per step with hits, however many blasts there are. The first hit opens a window of 120
// steps that later hits don't extend; when it closes, hits_last is set and the next hit kills. So
// hits at steps 0 and 50 only hurt him, and one at step 130 kills him.
void wizard_final::hit_step(int) {
  if (voice_play_ow != eng::kNone) eng::audio().stop(voice_play_ow);
  voice_play_ow = eng::kNone;
  // The running cry is cut by each hit step, but a new one starts at least 7 steps after the last.
  // ow_index keeps counting and wraps over the voices.
  if (voice_wait == 0) {
    const int s = voices_ow[static_cast<size_t>(ow_index) % voices_ow.size()];
    ow_index += 1;
    if (s != eng::kNone) voice_play_ow = eng::audio().play(s, 0, false);
    voice_wait = 7;
  }
  if (controller* c = the_controller()) c->channel = 0;
  if (timer[static_cast<size_t>(timer_window)] <= -1 && !hits_last) timer[static_cast<size_t>(timer_window)] = 120;
  if (hits_last && state != 2) event_kill();
  prompt = false;
}

void wizard_final::event_kill() {
  if (player* p1 = eng::rt().first<player>()) p1->deac_allow_spin = false;
  state = 2;
  anim_play(sprite_named("spr_wizard_final_dead"));
  timer[static_cast<size_t>(timer_nuke)] = 120;
}

void wizard_final::hold_players() {
  player* p1 = eng::rt().first<player>();
  // y grows downward, so this returns until player 1 is 64 px above the marker. Without a marker
  // the fallback of -1e9 puts the line out of reach and nobody is held. Only x and facing are
  // pinned, so the players can still fall and land.
  if (!p1 || p1->y > final_top_y(-1e9) - 64) return;
  p1->facing = -1;
  p1->x = 1056;
  if (player2* p2 = eng::rt().first<player2>()) {
    p2->x = 1120;
    p2->facing = -1;
  }
  if (controller* c = the_controller()) c->final_ended = true;
}

// Consumes the blasts so that each counts once. Two in one step add 2 to hit_count but move the
// hurt picture on by one frame, since only the first touches it. In state 2 hits still count, but
// the death picture stays.
void wizard_final::take_blasts() {
  bool first = true;
  for (eng::Instance* b : eng::instance_place_list(*this, x, y, eng::kind_id<explosion_radius>(), false)) {
    if (first && state != 2) {
      const int ow = sprite_named("spr_wizard_final_ow");
      // Read before anim_play switches the picture. With speed 0 the frame moves by hits alone:
      // the next hit shows the next frame and wraps after the last.
      const double next = anim_sprite == ow ? std::floor(anim_index) + 1 : 0;
      anim_play(ow);
      anim_index = std::fmod(next, sprite_frames(ow));
      anim_speed = 0;
    }
    first = false;
    hit_count += 1;
    // Every coin and popup goes, so one coin stands for the hits so far.
    for (eng::Instance* i : eng::rt().list(eng::kind_id<coin>())) eng::rt().destroy(i);
    for (eng::Instance* i : eng::rt().list(eng::kind_id<score>())) eng::rt().destroy(i);
    auto* c = eng::rt().create_layer<coin>(x, y - 192, "Instances_Over");
    c->worth = 1;
    c->event_collect_start();
    eng::rt().destroy(b);
  }
  // Overwrites the amount of the popups with the total. A popup fixes its text on its first
  // unfrozen step, so this has to happen before then: after the third hit it reads "$3".
  if (hit_count > 0) eng::rt().each<score>([&](score* s) { s->amount = hit_count; });
}

// Called twice by the look timer: first he turns and speaks, then 50 steps later the prompt
// appears and player 1 gets the spin and the fast throw. In state 2 neither branch runs, so a
// timer left over from before his death does nothing.
void wizard_final::event_look() {
  controller* c = the_controller();
  if (state == 0) {
    play_sprite("spr_wizard_final_look", 1);
    if (c) {
      c->wizard_sprite = sprite_named("spr_tv_wizard_huh_turn");
      c->wizard_sub = 0;
    }
    play_voice("voice_wizard_wait_shit");
    state = 1;
    timer[static_cast<size_t>(timer_look)] = 50;
  } else if (state == 1) {
    prompt = true;
    if (player* p1 = eng::rt().first<player>()) {
      p1->deac_allow_spin = true;
      p1->throw_fast = true;
    }
  }
}

void wizard_final::on_draw() {
  eng::draw_sprite_ext(anim_sprite, anim_index, x, y + 2, image_xscale, image_yscale, 0, eng::c_white, image_alpha);
  if (prompt_alpha <= 0) return;
  eng::rt().each<par_player>([&](par_player* p) {
    const double gx = p->x - 30, gy = p->y - 192;
    if (!prompt_ind) {
      draw_glyph('X', gx, gy, 1, prompt_alpha);
      return;
    }
    // The pressed look: shifted by 4 px, slightly smaller, and brightened by a faint second pass
    // through the flash shader.
    draw_glyph('X', gx + 4, gy + 4, 0.9, prompt_alpha);
    eng::shader_set(eng::sha_flash);
    draw_glyph('X', gx + 4, gy + 4, 0.9, prompt_alpha * 0.2);
    eng::shader_reset();
  });
}

void wizard_final::expose(eng::FieldTable<wizard_final>& f) {
  f.add("state", &wizard_final::state).add("ow_index", &wizard_final::ow_index).add("voice_wait", &wizard_final::voice_wait);
  f.add("hits_last", &wizard_final::hits_last).add("hit_count", &wizard_final::hit_count);
  f.add("prompt", &wizard_final::prompt).add("prompt_alpha", &wizard_final::prompt_alpha);
  f.add("prompt_ind", &wizard_final::prompt_ind);
}

// ---- final_nuke --------------------------------------------------------------------------------

void final_nuke::on_create() {
  sprite_index = sprite_named("spr_final_nuke");
  anim_init(*this);
  anim_sprite = sprite_named("spr_final_nuke_rivold");  // the rider's timing drives both pictures
  timer_scream = timer_add([] {
    play_voice("voice_wizard_screamno");
    eng::rt().each<wizard_final>([](wizard_final* w) { w->play_sprite("spr_wizard_final_noo", 1); });
  });
  timer_ohgod = timer_add([] {
    eng::rt().each<wizard_final>([](wizard_final* w) { w->play_sprite("spr_wizard_final_ohgod", 1); });
  });
  place_at_top();
}

// The marker may not exist yet when the nuke is created, so on_step tries again until it does.
// placed_ makes it happen once; otherwise each step would pull the falling nuke back to the top.
void final_nuke::place_at_top() {
  if (placed_ || !eng::rt().first<cam_final_maxY>()) return;
  placed_ = true;
  y = final_top_y(y) - 10;
}

void final_nuke::on_user(int n) {
  if (n == 0) event_nuke_drop();
}

void final_nuke::event_nuke_drop() {
  play_named("snd_thunder");
  vspd = 4.35;
  timer[static_cast<size_t>(timer_ohgod)] = 70;
}

// No freeze gate: the nuke falls whatever the world does.
void final_nuke::on_step() {
  place_at_top();
  anim_logic();
  y = y + vspd;
  // A hanging nuke has vspd at or below 1 and skips the ground test. Landing sets vspd to 0, so
  // the sound, final_blow and the scream timer are triggered once per fall.
  if (vspd > 1) {
    if (eng::Instance* g = eng::instance_place(*this, x, y + 1, eng::kind_id<par_ground>())) {
      y = g->y.get();
      vspd = 0;
      landed = true;
      play_named("snd_explosion", 2.5);
      const eng::KindId blow = kind_named("final_blow");
      if (blow != eng::kNoKind) eng::rt().create_layer(blow, 0, 0, "Transition");
      timer[static_cast<size_t>(timer_scream)] = 10;
    }
  }
  timer_logic(timer_scream);
  timer_logic(timer_ohgod);
}

void final_nuke::on_draw() {
  auto& r = eng::particles();
  // One whole-pixel offset is shared by body and rider, so they shake as one. Each wraps
  // anim_index by its own frame count, because the index runs on the rider's.
  const double dx = std::round(r.random(-3, 3)), dy = std::round(r.random(-3, 3));
  const int body = sprite_named("spr_final_nuke");
  eng::draw_sprite_ext(body, std::fmod(anim_index, sprite_frames(body)), x + dx, y + dy, 1, 1, 0, eng::c_white,
                       image_alpha);
  const player* p1 = eng::rt().first<player>();
  const int rider = sprite_named(p1 && p1->char_ == 1 ? "spr_final_nuke_rivold" : "spr_final_nuke_durodod");
  eng::draw_sprite_ext(rider, std::fmod(anim_index, sprite_frames(rider)), x + dx, y + dy, 1, 1, 0, eng::c_white,
                       image_alpha);
}

void final_nuke::expose(eng::FieldTable<final_nuke>& f) {
  f.add("vspd", &final_nuke::vspd).add("landed", &final_nuke::landed);
}

void register_wizard_final_kinds() {
  auto& r = eng::KindRegistry::get();
  r.add<wizard_final, eng::Instance>("wizard_final");
  r.add<final_nuke, eng::Instance>("final_nuke");
}
