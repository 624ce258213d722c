/*
 * Burns down a ZOK's fuse, freezes play for a short scene when it runs out, and then blows the ZOK
 * up. One blast usually takes two calls of event_explode: the first creates a zok_explode_anim and
 * returns, and the scene's timer makes the second, which played_explode_anim sends on to blast.
 * While a scene exists, zok::on_step returns early, so other fuses stand still. The debt to the
 * controller's zoks_left is paid through use_up, whichever of a blast, a pipe or destruction comes
 * first.
 */
#include "objects/zok.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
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
#include "round/round_objects.h"
#include "shell/game_globals.h"
#include "shell/render_helpers.h"

namespace {

// With the default edge_time of 360 and omg_time of 180, the warning look starts once 480 counts
// have burnt and panic once 660 have.
constexpr int kFuse = 840;
// Far longer than the scene's 60 steps, so the freeze ends when the scene's callback zeroes it,
// not by running out.
constexpr int kSceneFreeze = 59940;
constexpr int kSceneSteps = 60;

const NamedKind kPlayerDeath{"player_death"};
const NamedKind kExplodeScene{"zok_explode_anim"};
const NamedKind kBonusController{"bonus_controller"};

bool player_death_exists() { return kind_exists(kPlayerDeath); }

}  // namespace

// Returns a reference to one shared function, so assigning to it changes the targets of every
// later blast. The default looks the kind up on each call and gives an empty list while the kind
// is unknown.
std::function<std::vector<eng::Instance*>()>& blast_targets() {
  static std::function<std::vector<eng::Instance*>()> targets = [] {
    const eng::KindId k = kind_named("par_player");
    return k == eng::kNoKind ? std::vector<eng::Instance*>{} : eng::rt().list(k);
  };
  return targets;
}

void zoks_left_lower() {
  if (controller* c = eng::rt().first<controller>()) c->zoks_left -= 1;
}

void zok::expose(eng::FieldTable<zok>& f) {
  f.add("edge_time", &zok::edge_time).add("omg_time", &zok::omg_time).add("edge", &zok::edge);
  f.add("omg", &zok::omg).add("played_explode_anim", &zok::played_explode_anim).add("hey_scale", &zok::hey_scale);
  f.add("counted", &zok::counted);
}

// Variants call this first and then overwrite fuse, colour or weight. A ZOK created while
// throw_zoks is on is never counted, so it never lowers zoks_left.
void zok::on_create() {
  par_carry::on_create();
  worth = 2;
  create_explosion_radius = true;
  throwable = global.throw_zoks;
  counted = !throwable;
  path_yoff = 28;
  landY = -999;
  timer_func[static_cast<size_t>(timer_fuse)] = [this] { event_explode(); };
  timer[static_cast<size_t>(timer_fuse)] = kFuse;
  set_looks();
}

// Runs from on_create, not a constructor, so the variant's choose_looks is the one called.
void zok::set_looks() {
  looks = choose_looks();
  look_sprites_ = {sprite_named(looks.idle), sprite_named(looks.edge), sprite_named(looks.omg)};
}

void zok::on_step() {
  if (eng::Instance* scene = first_of(kExplodeScene)) {
    // Everything waits for the scene; only the ZOK in the spotlight keeps its animation.
    if (static_cast<zok_explode_anim*>(scene)->my_zok == eng::Handle(this)) anim_logic();
    return;
  }
  par_carry::on_step();
  // These checks follow the base step, so a ZOK that did not survive it goes no further.
  if (!alive() || exit_freeze(*this) || player_death_exists()) return;
  if (const eng::Instance* b = first_of(kBonusController); b && flag_field(*b, "screen_results")) return;
  // Only an uncarried ZOK bursts here. With camx at 1000 it goes off once x is below 904.
  if (global.auto_scroller && carried.none() && x < get_cams().camx - 96) {
    event_explode();
    return;
  }
  // A tossed ZOK's fuse holds. The timer's callback may open a scene or destroy this ZOK, so the
  // state is checked again before going on.
  if (!tossed) {
    timer_logic(timer_fuse);
    if (!alive() || first_of(kExplodeScene)) return;
  }
  if (!on_path && eng::place_meeting<killzok>(*this, x, y)) {
    event_explode();
    return;
  }
  if (omg) {
    draw_xoff = eng::rng().irandom(1) ? 2 : -2;
    draw_yoff = eng::rng().irandom(1) ? 2 : -2;
  }
}

void zok::on_end_step() {
  par_carry::on_end_step();
  // This second choice picks up a col set after zok::on_create, as zok_cyan does.
  if (!looks_chosen_) {
    looks_chosen_ = true;
    set_looks();
  }
  if (player_death_exists()) return;
  int look = 0;
  // Panic is tested first because a fuse of 100 also meets the warning limit. The flags are set
  // once and stay set, and each restarts hey_scale.
  if (fuse() <= omg_time) {
    look = 2;
    if (!omg) omg = true, hey_scale = 1.5;
  } else if (fuse() <= edge_time) {
    look = 1;
    if (!edge) edge = true, hey_scale = 1.5;
  }
  const int spr = look_sprites_[static_cast<size_t>(look)];
  // The squash marks a change of look. The first look, coming from -4, appears without one.
  if (look != last_look_ && last_look_ != -4) {
    xscale_squish = 0.7;
    yscale_squish = 1.3;
  }
  last_look_ = look;
  // A look whose sprite is missing keeps the previous picture.
  if (spr != -4 && spr != anim_sprite) {
    anim_sprite = spr;
    sprite_index = spr;
  }
}

bool zok::draw_palette() {
  // A variant with its own pal_sprite skips this branch, so the yellow palette never replaces it.
  if (col_uses_yellow_palette(col) && pal_sprite == -4) {
    const int pal = sprite_named("pal_zok_yellow");
    return pal != -4 && pal_swap(pal, 0, global.colorblind ? 1 : 0);
  }
  return par_carry::draw_palette();
}

void zok::on_draw() {
  par_carry::on_draw();
  const cam_rect v = get_cams();
  const bool near_edge = x <= v.camx + 32 || x >= v.camx + v.camw - 32;
  // Away from the view's sides the value is held at 1.5. Within 32 px of one it shrinks to zero
  // and starts over, in about 25 draws, or 15 once edge is set.
  if (!near_edge) {
    hey_scale = 1.5;
    return;
  }
  if (exit_freeze(*this)) return;
  hey_scale -= edge ? 0.1 : 0.06;
  if (hey_scale <= 0) hey_scale = 1.5;
}

void zok::draw_in_scene() {
  // The squash is put back afterwards, so it carries on from where it was when play resumes.
  const double sx = xscale_squish, sy = yscale_squish;
  xscale_squish = yscale_squish = 1;
  par_carry::on_draw();
  xscale_squish = sx;
  yscale_squish = sy;
}

void zok::use_up() {
  if (!counted) return;
  // Cleared before the count drops, so the on_destroy that follows a blast or a pipe does not pay
  // again.
  counted = false;
  zoks_left_lower();
}

// Anything owed to the round's count that leaves without a pipe or a blast still counts down,
// so no round is left waiting for a ZOK that is gone.
void zok::on_destroy() {
  use_up();
  par_carry::on_destroy();
}

void zok::event_explode() {
  if (!played_explode_anim) {
    bool someone_exposed = false;
    // One vulnerable target is enough for a scene, and a target that is no carrier counts as
    // vulnerable. If there are no targets, or all are invulnerable, the blast comes at once.
    for (eng::Instance* p : blast_targets()()) {
      const carrier* c = carrier_of(p);
      if (!c || !c->carrier_invulnerable()) someone_exposed = true;
    }
    if (someone_exposed) {
      // on_end_step has no scene check, so a ZOK caught by the kill line with 700 left would go
      // back to its idle look if the fuse were not cut to 1.
      timer[static_cast<size_t>(timer_fuse)] = 1;
      omg = true;
      anim_sprite = look_sprites_[2];
      global.freeze = kSceneFreeze;
      auto* scene = eng::rt().create_layer<zok_explode_anim>(x, y, "Transition");
      scene->my_zok = eng::Handle(this);
      played_explode_anim = true;
      return;
    }
  }
  blast();
}

// Ends by destroying this ZOK, so callers of event_explode return straight after it. A throwable
// ZOK skips the players altogether.
void zok::blast() {
  if (!throwable) {
    // The shield bubble is shared: once this blast has popped it, it hurts nobody else.
    const bool shielded = global.bubble;
    for (eng::Instance* p : blast_targets()()) {
      if (shielded && !global.bubble) break;
      if (carrier* c = carrier_of(p)) c->carrier_blasted(*this);
    }
  }
  use_up();
  auto* fx = make_explosion(x, y - 32, col);
  // The picture is smaller; `scale` stays the shrink of its ending.
  if (global.throw_zoks) fx->image_xscale = fx->image_yscale = 0.2;
  // The larger value wins, so a stronger shake already running is not cut down.
  global.screenshake[0] = std::max(global.screenshake[0], 8);
  global.screenshake[1] = std::max(global.screenshake[1], 8);
  const int snd = sound_named("snd_explosion");
  if (snd != -4) eng::audio().play(snd, 0, false);
  eng::rt().destroy(this);
}

void zok::event_enter_pipe() {
  collected = true;
  par_carry::event_enter_pipe();
  use_up();
}

// ---- variants

void zok_cyan::on_create() {
  zok::on_create();
  col = col_cyan;
}

void zok_fat::on_create() {
  zok::on_create();
  grav = 1.4;
  bounce_mult = 0.2;
  worth = 4;
  wing_width = 30;
  wing_yoff = -45;
}

// Half the usual fuse, set after the base has written 840. As edge_time equals the whole fuse, the
// warning state starts at once, and panic comes halfway, at 210.
void zok_anxious::on_create() {
  zok::on_create();
  timer[static_cast<size_t>(timer_fuse)] = 420;
  edge_time = 420;
  omg_time = 210;
  pal_sprite = sprite_named("pal_zok_anxious");
}

void zok_rainbow::on_create() {
  zok::on_create();
  col = col_rainbow;
  grav = 1.4;
  bounce_mult = 0.2;
  pal_sprite = sprite_named("pal_zok_rainbow");
  pal_ind = 1;
}

void zok_rainbow::on_end_step() {
  zok::on_end_step();
  const double width = pal_sprite != -4 ? eng::AssetDB::get().sprite(pal_sprite).w : 1;
  // Moves one palette column every 20 steps and wraps within 1 to width. With a width of 6, 6.05
  // becomes 0.05 and is raised to 1, so column 0 is never used.
  pal_ind += 0.05;
  if (pal_ind > width) pal_ind -= width;
  pal_ind = std::max(pal_ind, 1.0);
  col = col_rainbow;
}

void zok_swap::on_create() {
  zok::on_create();
  pal_sprite = sprite_named("pal_swapzok");
}

void zok_swap::event_enter_pipe() {
  zok::event_enter_pipe();
  // The pipe is reached through a handle and may be gone, in which case nothing rotates.
  if (auto* p = static_cast<class pipe*>(pipe_entered.get())) pipes_rotate_places(*p);
}

// ---- the fuse-out scene

void light_wrong_pipe(class pipe& p) {
  // Does nothing unless a scene is already running, so the ZOK must have started its scene first.
  eng::rt().each<zok_explode_anim>([&](zok_explode_anim* s) { s->my_pipe = eng::Handle(&p); });
}

void zok_explode_anim::on_create() {
  if (const eng::Layer* l = eng::rt().layer("Transition")) depth = l->depth;
  const int snd = sound_named("snd_fuse");
  if (snd != -4) my_fuse_snd = eng::audio().play(snd, 0, false);
  timer_add([this] {
    if (my_fuse_snd != -4 && eng::audio().is_playing(my_fuse_snd)) eng::audio().stop(my_fuse_snd);
    eng::rt().destroy(this);  // first, so the ZOK no longer waits for a scene
    // The scene's own freeze ends before the blast, which may start a hit-stop of its own.
    global.freeze = 0;
    // This is the second event_explode call, which goes straight to the blast. A ZOK that has gone
    // meanwhile is skipped.
    if (auto* z = dynamic_cast<zok*>(my_zok.get())) z->event_explode();
  });
  timer[0] = kSceneSteps;
}

// The scene itself is never frozen.
void zok_explode_anim::on_step() { timer_logic(0); }

void zok_explode_anim::on_draw() {
  const cam_rect v = get_cams();
  const controller* c = eng::rt().first<controller>();
  // The veil grows with the zoom: at 1.5 it covers 2880 by 1620. The ZOK and the pipe are drawn
  // after it, so they stay bright.
  const double zoom = c ? c->zoom : 1;
  eng::draw_set_colour(eng::c_black);
  eng::draw_set_alpha(0.5);
  eng::draw_rectangle(v.camx, v.camy, v.camx + 1920 * zoom, v.camy + 1080 * zoom, false);
  eng::draw_set_alpha(1);
  eng::draw_set_colour(eng::c_white);
  if (auto* z = dynamic_cast<zok*>(my_zok.get())) z->draw_in_scene();
  if (auto* p = dynamic_cast<class pipe*>(my_pipe.get())) {
    const int pal = sprite_named("pal_pipe");
    // Colours start at palette column 1, so orange (0) uses column 1 and yellow (4) column 5. The
    // shader is reset only if the swap took hold.
    const bool swapped = pal != -4 && pal_swap(pal, global.colorblind ? 1 : 0, p->col + 1);
    if (p->anim_sprite != -4) eng::draw_sprite(p->anim_sprite, p->anim_index, p->x, p->y);
    if (swapped) eng::shader_reset();
  }
}
