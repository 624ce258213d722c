// Dying: what the death looks like by what killed the player, the spill, gore and blood, the
// voice, and the body that restarts the room.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/particles.h"
#include "objects/by_name.h"
#include "player/death_bodies.h"
#include "player/par_player.h"
#include "round/camera.h"
#include "shell/achievements.h"
#include "shell/blood.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"

namespace {

// ---------------------------------------------------------------- what killed him

enum class death_kind { plain, paused, lightning, fire, buzzsaw, ball, spike, gore };
enum class voice_set { plain, scream, saw };

struct killer_row {
  const char* kind;
  death_kind death;
};

// Matched in order; a kind that is not in this build never matches.
constexpr std::array<killer_row, 14> kKillers = {{
    {"paused", death_kind::paused},
    {"lightning", death_kind::lightning},
    {"firebar_fireball", death_kind::fire},
    {"lava", death_kind::fire},
    {"fireball", death_kind::fire},
    {"buzzsaw", death_kind::buzzsaw},
    {"ball", death_kind::ball},
    {"spike", death_kind::spike},
    {"zok", death_kind::gore},
    {"zok_fat", death_kind::gore},
    {"landmine", death_kind::gore},
    {"zok_anxious", death_kind::gore},
    {"ritz", death_kind::gore},
    {"pinky_pellet", death_kind::gore},
}};

// A null killer gives plain, as does a kind that is not in the table. apply_kind relies on this:
// its fire and ball cases use the killer without testing it for null.
death_kind kind_of(const eng::Instance* killer) {
  if (!killer) return death_kind::plain;
  for (const killer_row& row : kKillers) {
    const eng::KindId k = kind_named(row.kind);
    if (k != eng::kNoKind && killer->is(k)) return row.death;
  }
  return death_kind::plain;
}

// How this death looks and sounds.
struct death_style {
  // visible speaks of the ordinary body only: it is switched off where gore, a zap body or an
  // impaled figure takes its place. blood_sound counts only when blood_burst is set too.
  bool visible = true, blood_burst = true, blood_sound = true, gore = false;
  int restart_delay = 0, voice_delay = 12;
  voice_set voices = voice_set::plain;
};

constexpr int kZapRestartDelay = 30;
constexpr double kRememberMax = 100;

// Every branch returns at least one name, which die() needs because it picks an index up to size -
// 1.
std::vector<const char*> voice_list(voice_set set, int character) {
  const bool durodod = character == 1;
  switch (set) {
    case voice_set::scream:
      return {durodod ? "voice_durodod_scream_0" : "voice_rivold_scream_0"};
    case voice_set::saw:
      if (durodod) return {"voice_durodod_scream_0", "voice_durodod_scream_1"};
      return {"voice_rivold_scream_0", "voice_rivold_scream_1", "voice_rivold_scream_2", "voice_rivold_awkward",
              "voice_rivold_headache", "voice_rivold_whoopsha", "voice_rivold_awshucks", "voice_rivold_ohshoot"};
    case voice_set::plain:
      break;
  }
  if (durodod)
    return {"voice_durodod_ow0",        "voice_durodod_ow1",           "voice_durodod_ow2",
            "voice_durodod_dammit0",    "voice_durodod_dammit1",       "voice_durodod_sorryidied",
            "voice_durodod_straightbuns", "voice_durodod_umok",        "voice_durodod_misinputsorry",
            "voice_durodod_wtfiswrongwithu", "voice_durodod_yousuckatthisshit"};
  return {"voice_rivold_ow_0",   "voice_rivold_ow_1",       "voice_rivold_dammit",
          "voice_rivold_awkward", "voice_rivold_urnotevengood", "voice_rivold_fuckintrash",
          "voice_rivold_thehorror", "voice_rivold_phony",    "voice_rivold_noo"};
}

// ---------------------------------------------------------------- pieces

eng::Instance* make_on(eng::KindId kind, double x, double y, const char* layer, double fallback_depth) {
  eng::Runtime& rt = eng::rt();
  // Rooms without the named layer still get the instance, at the fallback depth.
  return rt.layer_exists(layer) ? rt.create_layer(kind, x, y, layer) : rt.create_depth(kind, x, y, fallback_depth);
}

// A thrown piece at the spill's spread around the player.
gut* throw_piece(const par_player& p, int sprite, double frame, int mask) {
  eng::Rng& r = eng::rng();
  // The spread is centred 48 above the player's y, so pieces start between 80 and 16 above it.
  const double px = p.x + r.random_range(-32, 32);
  const double py = p.y - 48 + r.random_range(-32, 32);
  auto* g = static_cast<gut*>(make_on(eng::kind_id<gut>(), px, py, "Particles_Over", p.depth - 1));
  g->sprite_index = sprite;
  g->mask_index = mask;
  g->anim_sprite = sprite;
  g->anim_index = frame;
  return g;
}

// Throws out what the player had collected: the food, if he had it, and up to 50 coins. The caps
// and speeds apply to each call, so the screen shakes even when there is nothing to throw.
void spill(const par_player& p) {
  eng::Rng& r = eng::rng();
  const int coin_mask = sprite_named("spr_coin_die");
  if (global.food_got) {
    // Food still in the room goes first, leaving the thrown piece as the only one.
    if (const eng::KindId food = kind_named("food"); food != eng::kNoKind)
      eng::rt().each(food, [](eng::Instance* f) { eng::rt().destroy(f); });
    gut* g = throw_piece(p, sprite_named("spr_food"), global.round, coin_mask);
    // The frame chosen by global.round must stay, so the piece does not animate.
    g->anim_speed = 0;
    g->yoff = -32;
    g->vspd = -10;
    g->hspd = r.random_range(-5, 5);
    g->grav = 0.75;
  }
  const int coins = std::min(global.coins_collected, 50);
  const int coin = sprite_named("spr_coin");
  for (int i = 0; i < coins; ++i) {
    // Each coin starts one frame further than the last, so they do not all turn in step.
    gut* g = throw_piece(p, coin, i, coin_mask);
    g->yoff = -32;
    g->vspd = -10;
    g->hspd = r.random_range(-5, 5);
    g->grav = 0.75;
  }
  screen_shake(16, 16, 0.85);
}

void throw_gore(const par_player& p) {
  eng::Rng& r = eng::rng();
  const int pieces_sprite = sprite_named("spr_gut_draw");
  const int drawn = sprite_named(p.char_ == 1 ? "spr_gut_draw_durodod" : "spr_gut_draw");
  const int mask = sprite_named("spr_gut_collide");
  // The piece count comes from the common sprite for both characters and leaves out its last
  // frame: 13 frames would give pieces 0 to 11. A missing sprite gives no pieces.
  const int pieces = eng::AssetDB::get().sprite_exists(pieces_sprite) ? sprite_frames(pieces_sprite) - 1 : 0;
  for (int i = 0; i < pieces; ++i) {
    gut* g = throw_piece(p, drawn, i, mask);
    g->anim_speed = 0;
    g->vspd = r.random_range(-16, -10);
    g->hspd = r.random_range(-12, 12);
    // Pieces 7 and 11 fall at 1.1 instead of 0.45, so they come down much sooner than the others.
    g->grav = (i == 7 || i == 11) ? 1.1 : 0.45;  // the heavy pieces
    g->char_ = p.char_;
    g->player = p.player;
  }
}

// Makes the burnt or electrocuted figure that is seen instead of the ordinary body. The character
// comes from the player's slot in global.player_character, and the sprite name is put together
// from it: character 1 killed by fire gives spr_durodod_death_fire.
void make_zap_body(const par_player& p, eng::Instance* killer, bool fire, bool lava) {
  const int character = global.player_character[p.player == 1 ? 1 : 0];
  auto* z = static_cast<player_death_zap*>(eng::rt().create(eng::kind_id<player_death_zap>(), p.x, p.y, p.layer));
  z->facing = p.facing;
  z->lightning = eng::Handle(killer);
  z->char_ = character;
  z->player = p.player;
  z->fire = fire;
  z->lava = lava;
  const std::string who = character == 1 ? "durodod" : "rivold";
  z->anim_play(sprite_named("spr_" + who + (fire ? "_death_fire" : "_death_zap")));
  z->anim_index = 0;
  z->sprite_index = z->anim_sprite;
}

// Records the starting place, not the present one, so a hazard that moves can still be recognised
// by its record.
nlohmann::json remembered(const eng::Instance& hazard) {
  return {{"object_index", hazard.kind_name()}, {"x", hazard.xstart}, {"y", hazard.ystart}};
}

// The coordinates are compared exactly, which works because both records copy the same unchanged
// starting place. A missing field counts as an empty name or 0.
bool same_hazard(const nlohmann::json& a, const nlohmann::json& b) {
  return a.value("object_index", std::string()) == b.value("object_index", std::string()) &&
         a.value("x", 0.0) == b.value("x", 0.0) && a.value("y", 0.0) == b.value("y", 0.0);
}

// Marks every saw the player touches, not only the one named as killer.
void saw_kill(const par_player& p) {
  const eng::KindId saw = kind_named("buzzsaw");
  for (eng::Instance* s : instance_place_array(p, p.x, p.y, saw)) {
    const eng::Handle h(s);
    if (auto* k = dynamic_cast<player_killer*>(s)) k->event_bloodied();
    screen_shake(16, 16, 0.85);
    // event_bloodied may have destroyed the saw, so the handle is asked again before the saw is
    // recorded. The size test stops the list from growing past 100 entries.
    if (const eng::Instance* still = h.get(); still && global.hurt_remember.size() < kRememberMax)
      global.hurt_remember.push_back(remembered(*still));
  }
}

// The spike just below the player whose point lies nearest to him takes the body.
void impale_on_spike(const par_player& p) {
  const eng::KindId spike = kind_named("spike");
  eng::Instance* best = nullptr;
  double best_d = 0;
  // Reaches 6 pixels down, because a player standing on spikes need not overlap them.
  for (eng::Instance* s : instance_place_array(p, p.x, p.y + 6, spike)) {
    // The point is taken as 32 to the right of the spike's x, level with its y. On equal distances
    // the spike found first stays.
    const double d = std::hypot(s->x + 32 - p.x, s->y - p.y);
    if (!best || d < best_d) best = s, best_d = d;
  }
  if (!best) return;
  const int impaled = sprite_named(p.char_ == 1 ? "spr_spike_impaled_durodod" : "spr_spike_impaled_rivold");
  const int frames = sprite_frames(impaled);
  // irandom includes its upper bound, so frames - 1 is the last picture.
  const int frame = static_cast<int>(eng::rng().irandom(frames - 1));
  const int palette = global.palette[p.char_ == 1 ? 1 : 0];
  nlohmann::json rec = remembered(*best);
  rec["char"] = p.char_;
  rec["palette"] = palette;
  rec["facing"] = p.facing;
  rec["anim_index"] = frame;
  auto& list = global.hurt_remember_players;
  // One spike holds one body: an earlier record for the same spike is removed before the new one
  // goes in. The live spike follows the same order below, losing its old body before it takes the
  // new one.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const nlohmann::json& e) { return same_hazard(e, rec); }),
             list.end());
  list.push_back(rec);
  if (auto* k = dynamic_cast<player_killer*>(best)) {
    k->event_unimpale();
    k->event_impale(palette, p.char_, p.facing, frame);
  }
}

// The kind's own effects on the killer and the world, and how the rest of the death goes.
death_style apply_kind(par_player& p, eng::Instance* killer) {
  // Starts from the plain death, and each case changes only what differs. The hooks are called
  // through a fresh look at the handle, since the effects before them might have removed the
  // killer.
  death_style s;
  const eng::Handle killer_h(killer);
  auto* hooks = dynamic_cast<player_killer*>(killer);
  switch (kind_of(killer)) {
    case death_kind::plain:
      break;
    case death_kind::paused:
    case death_kind::gore:
      s.visible = false;
      s.gore = true;
      break;
    case death_kind::lightning:
      // The zap body is the whole picture here, so the ordinary body and the blood are both
      // switched off.
      s.visible = s.blood_burst = s.blood_sound = false;
      make_zap_body(p, killer, false, false);
      get_achievement("LIGHTNING");
      if (hooks && killer_h.get()) hooks->event_zapped_player();
      s.restart_delay = kZapRestartDelay;
      break;
    case death_kind::fire: {
      s.visible = s.blood_burst = s.blood_sound = false;
      make_zap_body(p, killer, true, is_kind(*killer, "lava"));
      get_achievement("FIRE");
      play_named("snd_flame", 1.45, 1.3);
      if (hooks && killer_h.get()) hooks->event_zapped_player();
      s.restart_delay = kZapRestartDelay;
      s.voices = voice_set::scream;
      s.voice_delay = 2;
      break;
    }
    case death_kind::buzzsaw:
      s.visible = false;
      s.gore = true;
      play_named("snd_buzzsaw");
      s.voices = voice_set::saw;
      s.voice_delay = 2;
      saw_kill(p);
      break;
    case death_kind::ball:
      global.ball_clean = false;
      // Only a player at least 48 above the ball's y is impaled: with the ball at 500, that means
      // y 452 or less. Any other touch keeps the visible body and the usual blood.
      if (p.y <= killer->y - 48) {
        s.visible = false;
        s.blood_sound = false;
        // Thins the blood: the back burst drops from 60-80 particles to 5-25, the middle one from
        // 70-90 to 15-35, and the front one from 50-70 to at most 15, or none.
        p.blood_burst_amount_offset = -55;
        play_named("snd_stab");
        if (hooks && killer_h.get())
          hooks->event_ball_impaled(sprite_named(p.char_ == 1 ? "spr_ball_impaled_durodod" : "spr_ball_impaled"));
      }
      break;
    case death_kind::spike:
      s.visible = false;
      s.blood_sound = false;
      s.voice_delay = 8;
      impale_on_spike(p);
      screen_shake(16, 16, 0.85);
      play_named("snd_stab");
      break;
  }
  return s;
}

// ---------------------------------------------------------------- the blood burst

struct burst_row {
  // The count is drawn between these two bounds, both included, before the offset is added.
  int count_min, count_max;
  double scale;
  double dir_min, dir_max;
  int c1, c2, c3;
  double yoff;
};

constexpr std::array<burst_row, 3> kBursts = {{
    {60, 80, 0.175, 70, 110, 4474085, 2302898, 153, 0},  // back
    {70, 90, 0.2, 80, 100, 204, 178, 153, 0},            // middle
    {50, 70, 0.15, 70, 110, 127, 107, 153, 16},          // front
}};

// Builds a particle type for this one burst and sends it out through an emitter that lasts only
// for the call.
void particle_burst(const burst_row& b, double x, double y, int offset) {
  const int t = eng::part_type_create();
  eng::part_type_shape(t, eng::PartShape::Square);
  eng::part_type_size(t, 0.8, 1.35, -0.012, 0);
  eng::part_type_scale(t, b.scale, b.scale);
  eng::part_type_speed(t, 11, 20, 0, 0);
  eng::part_type_direction(t, b.dir_min, b.dir_max, 0, 0);
  eng::part_type_gravity(t, 0.6, 270);
  eng::part_type_orientation(t, 0, 0, 0, 0, false);
  eng::part_type_colour3(t, b.c1, b.c2, b.c3);
  eng::part_type_alpha3(t, 1, 1, 0.18);
  eng::part_type_blend(t, false);
  eng::part_type_life(t, 62, 100);
  // The 120 lies above the longest particle life of 100 set just before. The entry is made before
  // the early return below, so the type is registered even when no particle is sent out.
  global.map_particles[t] = 120;
  const int count = static_cast<int>(eng::rng().irandom_range(b.count_min, b.count_max)) + offset;
  const int ps = global.part_over;
  // A negative offset can bring the count to zero or below, which simply means no burst.
  if (!eng::part_system_exists(ps) || count <= 0) return;
  const int em = eng::part_emitter_create(ps);
  eng::part_emitter_region(ps, em, x - 36.15516, x + 32.15516, y - 26.258606 + b.yoff, y + 56.258606 + b.yoff,
                           eng::EmitShape::Rectangle, eng::EmitDistribution::Linear);
  eng::part_emitter_burst(ps, em, t, count);
  eng::part_emitter_destroy(ps, em);
}

}  // namespace

void par_player::event_blood_burst() {
  eng::Rng& r = eng::rng();
  const int sprite = sprite_named("spr_blood_splatter");
  const int frames = sprite_frames(sprite);
  int made = 0;
  auto splat = [&] {
    blood_entry b;
    b.sprite_index = sprite;
    // The first splat is the big, dark one in the middle; the others are smaller, fainter and
    // scattered up to 72 pixels around it.
    if (made == 0) {
      b.x = x;
      b.y = y - 38;
      b.image_xscale = b.image_yscale = 1.5;
      b.image_alpha = r.random_range(0.6, 0.7);
    } else {
      b.x = x + static_cast<double>(r.irandom_range(-72, 72));
      b.y = y + static_cast<double>(r.irandom_range(-72, 72)) - 38;
      b.image_xscale = b.image_yscale = r.random_range(0.8, 1.15);
      b.image_alpha = r.random_range(0.2, 0.4);
    }
    b.image_angle = static_cast<double>(r.irandom_range(0, 359));
    b.image_index = static_cast<double>(r.irandom(frames - 1));
    blood_splat(b, layer);
    ++made;
  };
  // Four splats are certain. The loop after them draws a new number each time: a fifth comes with
  // a chance of 2 in 3, and a sixth after it with 1 in 3. That makes four splats in 3 of 9 deaths,
  // five in 4 and six in 2.
  for (int i = 0; i < 4; ++i) splat();
  while (made < 6 && r.irandom_range(4, 6) > made) splat();
  for (const burst_row& b : kBursts) particle_burst(b, x, y, blood_burst_amount_offset);
}

void par_player::die() {
  // Two hits in one step reach a player already dying: one death.
  if (dead || !alive()) return;
  // The killer counts only while it still exists; hurt_by is cleared at each new life and when
  // the invulnerability after a hit runs out, so what is left named the hit of this life.
  eng::Instance* killer = hurt_by.get();
  // Must be cleared before apply_kind, which sets it for an impaling ball; clearing it later would
  // lose that.
  blood_burst_amount_offset = 0;
  const death_style s = apply_kind(*this, killer);
  const int character = global.player_character[player == 1 ? 1 : 0];
  voice_delay = s.voice_delay;
  const std::vector<const char*> voices = voice_list(s.voices, character);
  // The upper bound of irandom is included, hence the size less one.
  death_voice = sound_named(voices[static_cast<size_t>(eng::rng().irandom(static_cast<int64_t>(voices.size()) - 1))]);

  spill(*this);
  if (s.gore) throw_gore(*this);

  // Created even when it is not to be seen, because this body also carries the restart delay.
  auto* body = static_cast<player_death*>(eng::rt().create(eng::kind_id<player_death>(), x, y, layer));
  body->facing = facing;
  body->visible = s.visible;
  body->restart_delay = s.restart_delay;
  body->player = player;
  body->anim_sprite = sprite_named(character == 1 ? "spr_durodod_pain3" : "spr_rivold_pain3");
  body->sprite_index = body->anim_sprite;

  // Set before the partners are hurt: their deaths run this same loop, and the flag keeps them
  // from coming back to this player. The bubble goes here too, so it is no longer up when they are
  // hurt.
  dead = true;
  global.bubble = false;

  // Partners die together, each with its own body.
  eng::rt().each<par_player>([this](par_player* other) {
    if (other == this || other->dead) return;
    other->invulnerable = false;
    other->event_hurt();
  });

  // Only player 0 counts, so a co-op death adds one and not two. Rounds started from round select
  // add nothing, and bside picks which of the two tallies grows.
  if (player == 0 && !global.round_select) (global.bside ? global.save.deaths_B : global.save.deaths_A) += 1;
  get_achievement("DIE");
  if (s.blood_burst) {
    event_blood_burst();
    if (s.blood_sound) play_named("snd_blood");
  }
  global.hp = 0;
  if (global.voice_clips && death_voice != eng::kNone) audio_play_sound_delay(this, death_voice, voice_delay, 1.1);
  // Comes last, as the blood, the voice and the partners' loop above all still use this player.
  eng::rt().destroy(this);
}
