/*
 * Moves a par_carry through its life: it falls without collision to its line landY, lies or
 * bounces there, rides in a carrier's stack, and leaves it tossed, set down or thrown. on_step
 * runs path, physics and pipe test for a loose thing; on_end_step places a stacked one from the
 * carrier's pose. The thing's `carried` and the carrier's list_carry are two sides of one link,
 * which the carry_ functions at the end make and undo. Several events destroy the thing, so
 * on_step checks alive() before going on.
 */
#include "objects/carry.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/cage.h"
#include "objects/explosion.h"
#include "objects/pipe.h"
#include "objects/zok.h"
#include "objects/zok_colours.h"
#include "player/terrain.h"
#include "round/camera.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/round_rooms.h"
#include "shell/mixer.h"
#include "shell/render_helpers.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

constexpr double kTossDepth = 999;

// Kinds of other folders every carried thing asks about each frame.
const NamedKind kBonusController{"bonus_controller"}, kPlayerDeath{"player_death"};
const NamedKind kEnemy{"par_enemy"}, kSpike{"spike"}, kBuzzsaw{"buzzsaw"};
const NamedKind kCautionSolid{"caution_solid"}, kCautionSemisolid{"caution_semisolid"};
constexpr int kNuclearGreen = 65280;

// Raises this frame's picture offset on each axis.
void bump_screenshake(int sx, int sy) {
  global.screenshake[0] = std::max(global.screenshake[0], sx);
  global.screenshake[1] = std::max(global.screenshake[1], sy);
}

}  // namespace

void par_carry::expose(eng::FieldTable<par_carry>& f) {
  expose_mover_fields(f);
  f.add("col", &par_carry::col).add("worth", &par_carry::worth).add("pipe_add_zok", &par_carry::pipe_add_zok);
  f.add("player", &par_carry::player).add("toggle_pause", &par_carry::toggle_pause);
  f.add("landY", &par_carry::landY).add("landed", &par_carry::landed);
  path_follower::expose_path_fields(f);
  f.add("tossed", &par_carry::tossed).add("dropped", &par_carry::dropped).add("thrown", &par_carry::thrown);
  f.add("throwable", &par_carry::throwable).add("caged", &par_carry::caged).add("collected", &par_carry::collected);
  f.add("carried_tossY", &par_carry::carried_tossY).add("tossY", &par_carry::tossY);
  f.add("ignore_timer", &par_carry::ignore_timer).add("hspd_bounce", &par_carry::hspd_bounce);
  f.add("bounce_mult", &par_carry::bounce_mult).add("wings", &par_carry::wings).add("life", &par_carry::life);
  f.add("limited_life", &par_carry::limited_life).add("xoff", &par_carry::xoff).add("my_index", &par_carry::my_index);
  f.add("facing", &par_carry::facing).add("pal_ind", &par_carry::pal_ind);
}

void par_carry::on_create() {
  physics_init();
  path_init(false);  // a dropped thing is given its path after its creation
  anim_init(*this);
  timer_add([] {});  // slot 0 belongs to the child (the ZOK's fuse)
  timer_add([this] {
    has_gravity = true;
    const controller* c = eng::rt().first<controller>();
    grav = (is_final_room(eng::rt().room_name()) && c && c->final_ended) ? 0 : 0.4;
  });
  timer_add([this] {
    flicker = !flicker;
    timer[static_cast<size_t>(timer_flicker)] = 4;
  });
  move_forces[0] = {"hspd_bounce"};
  event_floor = [this] { land_floor(); };
  event_ymove = [this] { return fall_move(); };
  event_wall = [this] {
    if (thrown) {
      event_impact();
      return;
    }
    if (throwable && !ignore.none()) ignore.reset();
    hspd = -hspd;
  };
  event_bounce_extra = [this] {
    // A line at -999 lies far above, so the y < landY test in on_step fails and collision is not
    // switched off again.
    landY = -999;
    landYobj.reset();
  };
  init_bounce_values();
}

void par_carry::init_bounce_values() {
  xoff = fall_yoff = bounce_yoff = bounce_vspd = last_fall_vspd = 0;
  bounce = fall_smooth = false;
  bounce_count = 0;
}

void par_carry::on_user(int n) {
  if (n == 0) event_toss();
  else if (n == 1) event_enter_pipe();
  else if (n == 2) event_stack_bounce();
}

bool par_carry::carry_gates() {
  if (const eng::Instance* b = first_of(kBonusController); b && number_field(*b, "time", 1) <= 0) return false;
  if (exit_freeze(*this)) return false;
  return !kind_exists(kPlayerDeath);
}

// Life stands still while tossed, so a thing cannot run out on its way to a pipe. In the last 150
// steps the opacity changes between 0.9 and 0.3 about every 4 steps. At 0 the thing is destroyed,
// and on_step must stop there.
void par_carry::step_life() {
  if (!limited_life || tossed) {
    image_alpha = 1;
    return;
  }
  life -= 1;
  if (life <= 150 && flicker_animation) {
    if (!timer_running(timer_flicker)) timer[static_cast<size_t>(timer_flicker)] = 4;
    image_alpha = flicker ? 0.9 : 0.3;
  }
  timer_logic(timer_flicker);
  if (life <= 0) {
    if (global.part_over >= 0 && global.particles.smoke >= 0)
      eng::part_particles_create(global.part_over, x, y, global.particles.smoke, 1);
    eng::rt().destroy(this);
  }
}

// `ignore` keeps a released thing from being picked up at once by the same carrier. It ends early
// if that carrier now holds a stack with another bottom colour. Otherwise, if the two still
// overlap when the timer reaches 0, it waits another 15 steps: after a toss the first test is at
// step 25 and the next at 40.
void par_carry::step_ignore() {
  eng::Instance* who = ignore.get();
  if (!who) {
    ignore.reset();
    return;
  }
  if (const carrier* c = carrier_of(who)) {
    const int bottom = carry_bottom_col(*c);
    if (bottom != -4 && bottom != col) {
      ignore.reset();
      ignore_timer = 0;
      return;
    }
  }
  if (ignore_timer > 0) {
    ignore_timer -= 1;
    if (ignore_timer == 0) {
      if (eng::place_meeting(*this, x, y, *who)) ignore_timer = 15;
      else ignore.reset();
    }
  }
}

void par_carry::on_step() {
  if (!carry_gates()) return;
  cage_try_catch(*this);
  anim_logic();
  step_life();
  if (!alive()) return;

  if (wings) {
    wings_sin = std::sin(time) * 3;
    time += 0.2;
    wing_ind += 0.35;
    if (mypath == -4 && !carried) {
      // A winged thing without a path glides: from 100 px away it moves 10, then 9. Collision
      // comes on from 64 px above the line, and the return leaves out physics and pipe test.
      y = y + (landY - y) * 0.1;
      has_collision = y > landY - 64;
      if (has_collision) landed = true;
      return;
    }
  }

  if (thrown && meets_named(*this, x, y, kEnemy)) {
    event_impact();
    return;
  }
  if (throwable) {
    timer_logic(timer_grav);
    if (!thrown) hspd = approach(hspd, 0, 0.5);
  }

  if (mypath != -4 && join_path(landY + path_yoff)) {
    path_follow(*this, hspd, vspd, &has_collision);
  }
  if (eng::Instance* plat = landYobj.get()) landY = plat->y - 2;
  // Above its line a thing passes through floors. landed is set on reaching the line and stays set
  // when the thing is picked up or tossed.
  if (y < landY) has_collision = false;
  else landed = true;

  if (landed && !thrown && !tossed) {
    const bool spike = meets_named(*this, x, y + 1, kSpike);
    if ((spike && !kind_exists(kPlayerDeath)) || meets_named(*this, x, y + 1, kBuzzsaw)) vspd = -23;
  }
  if (!ignore.none()) step_ignore();

  if (!carried) {
    if (!eng::place_meeting<solid>(*this, x, y)) has_gravity = true;
    physics_apply();
    // The floor and wall events run inside physics_apply and may have blown the thing up.
    if (!alive()) return;
    hspd_bounce = approach(hspd_bounce, 0, 0.1);
    pipe_test();
    if (!alive()) return;
  } else {
    // The carrier decides the place from now on; speeds left over from the fall would act again on
    // release.
    ignore.reset();
    ignore_timer = 0;
    hspd = hspd_bounce = vspd = 0;
  }
  if (lost_below_room()) {
    eng::rt().destroy(this);
    return;
  }
  vspd = std::min(vspd, 26.0);
  if (tossed) grav = 1.5;
  flash_nuclear_alpha = approach(flash_nuclear_alpha, 0, 1.0 / 15);
}

// Works while collision is off. It returns false when the fall was settled here, on a caution
// block or by joining the path, and true in the other cases.
bool par_carry::fall_move() {
  if (has_collision) return true;
  if (tossed) {
    bool blocked = false;
    for (const NamedKind* kind : {&kCautionSolid, &kCautionSemisolid}) {
      const eng::KindId k = kind->id();
      if (k == eng::kNoKind) continue;
      for (eng::Instance* block : instance_place_array(*this, x, y + 1, k)) {
        if (block->y < carried_tossY) continue;  // above the carrier's feet: passed through
        blocked = true;
        block->event_user(0);  // the block's buzz
      }
    }
    if (blocked) {
      // Both flags are cleared before land_floor, which would answer thrown with an impact;
      // abrupt_land asks it for the sideways scatter.
      tossed = thrown = false;
      has_collision = true;
      abrupt_land = true;
      land_floor();
      landY = -999;
      ignore.reset();
      ignore_timer = -1;
      return false;
    }
  }
  if (mypath != -4) {
    // Falling in to its place on the path: once there it follows the path instead of falling.
    return !(!on_path && join_path(landY));
  }
  const bool settled = !tossed && !thrown && y >= landY && settle_on_line_floor();
  // If the line lies inside a solid, collision stays off until the thing has come out, or it would
  // stick in the wall.
  if (settled || (y >= landY && !eng::place_meeting<solid>(*this, x, y))) {
    has_collision = true;
    landY = -999;
    landYobj.reset();
  }
  return true;
}

// A dropped thing's landing line on a floor's top rows would let it reach the line inside the floor,
// and it would fall on through: it comes to rest on top of that floor instead. (What is tossed
// passes into its pipe, which stands on its line.)
bool par_carry::settle_on_line_floor() {
  constexpr double kTopRows = 16;
  auto in_floor = [&](double at) {
    return eng::place_meeting<solid>(*this, x, at) || eng::place_meeting<onewayU>(*this, x, at);
  };
  if (!in_floor(y)) return false;
  // With landY 400 and y 406 this tries 405 up to 384 and stops at the first free height. If none
  // is free, y is unchanged and the fall goes on.
  for (double at = y - 1; at >= landY - kTopRows; at -= 1)
    if (!in_floor(at)) {
      y = at;
      return true;
    }
  return false;
}

bool par_carry::join_path(double line) {
  if (on_path) return true;
  if (y < line) return false;
  on_path = true;
  x = path_point_x(path_pos);
  y = path_point_y(path_pos);
  return true;
}

void par_carry::land_floor() {
  if (thrown) {
    event_impact();
    return;
  }
  const double speed = vspd;
  auto* plat = eng::instance_place<movingsemi>(*this, x, y + 1);
  const bool moving_plat = plat && (number_field(*plat, "hspd", 0) != 0 || number_field(*plat, "vspd", 0) != 0);
  // On moving ground the thing stops without a bounce. The scatter below is left out too, so
  // `dropped` stays set for a later landing.
  if (moving_plat || eng::place_meeting<conveyor>(*this, x, y + 1) ||
      eng::place_meeting<conveyor_semi>(*this, x, y + 1)) {
    vspd = 0;
    return;
  }
  if (dropped || abrupt_land) {
    hspd_bounce = eng::rng().random_range(-4, 4);
    dropped = abrupt_land = false;
  }
  // With bounce_mult 0.5 a landing at speed 10 goes back up at 5. Below 2 it ends, or ever smaller
  // bounces would follow.
  vspd = speed >= 2 ? -speed * bounce_mult : 0;
}

void par_carry::pipe_test() {
  // A tossed thing still has landed set from before its pick-up, so this test can pass although
  // its new line lies below the room.
  if (throwable || !landed || !tossed) return;
  auto* p = eng::instance_place<class pipe>(*this, x, y);
  if (!p) return;
  if (col_fits_pipe(p->col, col)) {
    enter_pipe(*p);
    return;
  }
  event_explode();
  light_wrong_pipe(*p);
}

bool par_carry::lost_below_room() const {
  return tossed && carried.none() && y > eng::rt().room_height() + 256;
}

bool par_carry::draw_palette() {
  if (pal_sprite == -4) return false;
  return pal_swap(pal_sprite, global.colorblind ? 1 : 0, static_cast<int>(pal_ind));
}

void par_carry::enter_pipe(class pipe& p) {
  if (pipe_add_zok) p.store_drawing(x, y);
  pipe_entered = eng::Handle(&p);
  event_enter_pipe();
  // The thing's own event may destroy it, and then nothing is scored. The pipe gets the player and
  // the worth before its score event runs.
  if (!alive()) return;
  p.player = player;
  p.bonus_score += worth;
  p.event_pipe_score();
  eng::rt().destroy(this);
}

void par_carry::event_enter_pipe() {
  bump_screenshake(3, 3);
  grav = 1.2;
  if (!toggle_pause) return;
  controller* c = eng::rt().first<controller>();
  if (!c) return;
  // Things with toggle_pause work as a switch: one sets the pause, and one that enters while it is
  // set calls the unpause handler.
  if (c->durodod_pause) {
    if (c->event_durodod_unpause) c->event_durodod_unpause();
  } else {
    c->durodod_pause = true;
  }
}

void par_carry::event_explode() { eng::rt().destroy(this); }

void par_carry::event_impact() {
  if (create_explosion_radius) {
    auto* r = eng::rt().create_layer<explosion_radius>(x, y, "Instances");
    r->image_xscale = 2.5;
    r->image_yscale = 2.5;
  }
  auto* fx = make_explosion(x, y - 32, col);
  if (is_final_room(eng::rt().room_name())) {
    fx->image_xscale = fx->image_yscale = 0.75;  // the picture; `scale` stays the shrink of its ending
    fx->loop_die = 2;
  }
  bump_screenshake(8, 8);
  const int snd = sound_named("snd_explosion");
  if (snd != -4) eng::audio().set_gain(audio_stop_play(snd, 0, false), 0.85f);
  eng::rt().destroy(this);
}

void par_carry::event_wings_away() {
  const eng::KindId k = kind_named("wings_away");
  if (k != eng::kNoKind) eng::rt().create_depth(k, x, y, depth + 1);
  wings = false;
}

void par_carry::event_grabbed(eng::Instance& by) {
  carried = eng::Handle(&by);
  mypath = -4;
  on_path = false;
  if (wings) event_wings_away();
  carry_yoff = 16;
  wings_sin = 0;
}

void par_carry::event_toss() {
  // Read before the link is cut: fall_move compares caution blocks with this height to let those
  // above it pass.
  if (eng::Instance* c = carried.get()) carried_tossY = c->y;
  carried.reset();
  vspd = -8;
  has_collision = false;
  tossY = y;
}

void par_carry::leave_stack() {
  // The list is found through `carried`, so this must run before `carried` is cleared, or the
  // stack would keep the handle.
  if (carrier* c = carrier_of(carried.get())) {
    auto& l = c->list_carry;
    l.erase(std::remove(l.begin(), l.end(), eng::Handle(this)), l.end());
  }
}

void par_carry::on_destroy() { leave_stack(); }

void par_carry::event_stack_bounce() {
  carrier* c = carrier_of(carried.get());
  if (!c) return;
  const carrier_pose p = c->carrier_now();
  const double i = my_index;
  if (p.vspd > 0) {
    // While the carrier falls, the stack stretches: at speed 10 the thing with index 2 aims for
    // -30 and covers half the way per step, so -15 first.
    fall_yoff += (-p.vspd * (i + 1) - fall_yoff) * 0.5;
    last_fall_vspd = p.vspd;
  } else if (!p.on_ground) {
    fall_yoff += (0 - fall_yoff) * 0.5;
    last_fall_vspd = 0;
  }
  if (p.vspd != 0) {
    bounce = fall_smooth = false;
    bounce_count = 0;
    bounce_vspd = bounce_yoff = 0;
  }
  if (p.on_ground && fall_yoff != 0 && !bounce) {
    // A fall faster than 12 ends in a bounce; after a slower one the offset shrinks by a third per
    // step.
    if (last_fall_vspd > 12) {
      bounce = true;
      bounce_yoff = fall_yoff;
      bounce_vspd = last_fall_vspd;
      fall_yoff = 0;
    } else {
      fall_smooth = true;
    }
  }
  if (fall_smooth) fall_yoff += (0 - fall_yoff) / 3;
  if (!bounce) return;
  if (!p.on_ground) bounce_count = 1;
  bounce_vspd += grav;
  bounce_yoff += bounce_vspd;
  if (bounce_yoff < 0) return;
  // A fall at 20 owes one rebound at -6.5; one at 30 owes two, at -10 and then -5; one at 13 just
  // drops back into place. bounce_count is compared before it is raised, so the landing after the
  // last rebound ends the bounce.
  const int owed = last_fall_vspd >= 30 ? 2 : last_fall_vspd >= 15 ? 1 : 0;
  if (bounce_count < owed) {
    bounce_vspd = owed == 2 ? -10 : -6.5;
    if (bounce_count == 1) bounce_vspd /= 2;
    bounce_yoff = bounce_vspd - 1;
  } else {
    bounce = false;
    bounce_yoff = bounce_vspd = 0;
  }
  bounce_count += 1;
}

void par_carry::throw_from(const carrier_pose& pose, int pos, double pos_yoff) {
  const double sy = pose.y - 49 - 55.0 * pos + pos_yoff;
  // The throw animation places the thing: 89 px behind the carrier on frame 0, 40 px in front on
  // frame 1, and from frame 2 it is released.
  if (pose.throw_frame < 1) {
    x = pose.x - 89 * pose.facing;
    y = sy;
    return;
  }
  if (pose.throw_frame < 2) {
    x = pose.x + 40 * pose.facing;
    y = sy;
    return;
  }
  // Backs out of a wall against the throw direction, for at most 256 tries, so the flight does not
  // start inside it.
  for (int n = 0; n < 256 && eng::place_meeting<solid>(*this, x, y); ++n) x = x - throw_facing;
  leave_stack();
  thrown = true;
  throw_now = false;
  hspd = 20.0 * facing;
  vspd = 0;
  grav = 0;
  timer[static_cast<size_t>(timer_grav)] = throw_grav_delay;
  ignore = carried;
  ignore_timer = 20;
  carried.reset();
}

void par_carry::place_on_carrier(carrier& c, const carrier_pose& pose) {
  player = pose.slot;
  if (throwable) facing = pose.facing;
  int pos = 0;
  double pos_yoff = 0;
  // The place is counted afresh on each call, so a gap closes by itself when a thing below leaves
  // the list.
  for (const eng::Handle& h : c.list_carry) {
    if (h == eng::Handle(this)) break;
    if (auto* below = dynamic_cast<par_carry*>(h.get())) pos_yoff -= below->stack_lift();
    ++pos;
  }
  my_index = pos;
  if (throw_now) {
    throw_from(pose, pos, pos_yoff);
    return;
  }
  // Higher things trail more: at hspd 8, index 2 aims for 10 px behind and the bottom one for
  // none. The clamp ends the growth at speed 15, and xoff covers a third of the difference per
  // step.
  const double lag = std::clamp(pose.hspd, -15.0, 15.0) * pos * 0.625;
  xoff += (lag - xoff) / 3;
  x = pose.x - xoff;
  y = pose.y - 103 - 55.0 * pos + pos_yoff + fall_yoff + bounce_yoff + (pose.cannon_waiting ? 20 : 0) -
      (pose.durodod ? 12 : 0);
}

void par_carry::on_end_step() {
  if (exit_freeze(*this)) return;
  if (tossed && kind_exists(kPlayerDeath)) return;
  if (!carried.none()) {
    if (!carried.get()) carried.reset();
    else event_stack_bounce();
  }
  xscale_squish = approach(xscale_squish, 1, 0.1);
  yscale_squish = approach(yscale_squish, 1, 0.1);
  if (carrier* c = carrier_of(carried.get())) {
    place_on_carrier(*c, c->carrier_now());
    carry_yoff = approach(carry_yoff, 0, 4);
  } else {
    carry_yoff = 0;
  }
  // A thing tossed at x 500 with the view at 300 keeps its 200 px from the view's left edge: with
  // the view at 340 it is at 540.
  if (global.auto_scroller && tossed) x = get_cams().camx + tossed_cam_xdiff;
}

void par_carry::draw_me(int blend, double alpha) {
  if (caged || anim_sprite == -4) return;
  eng::draw_sprite_ext(anim_sprite, anim_index, x + draw_xoff, y + carry_yoff + wings_sin + draw_yoff + pipe_ysin,
                       facing * xscale_squish, yscale_squish, 0, blend < 0 ? image_blend : blend,
                       alpha < 0 ? image_alpha : alpha);
}

void par_carry::on_draw() {
  if (wings) {
    const int wing = sprite_named("spr_wing");
    if (wing != -4) {
      const double wy = y + wing_yoff + wings_sin + pipe_ysin;
      eng::draw_sprite_ext(wing, wing_ind, x - wing_width, wy, 1, 1, 0, eng::c_white, image_alpha);
      eng::draw_sprite_ext(wing, wing_ind, x + wing_width, wy, -1, 1, 0, eng::c_white, image_alpha);
    }
  }
  const bool swapped = draw_palette();
  draw_me();
  if (swapped) eng::shader_reset();
  if (flash_nuclear_alpha > 0) {
    // The orb's extra time: a green silhouette that fades over 15 steps.
    eng::shader_set(eng::sha_flash);
    draw_me(kNuclearGreen, flash_nuclear_alpha);
    eng::shader_reset();
  }
}

// ---- the carrier's entry points

int carry_bottom_col(const carrier& c) {
  for (const eng::Handle& h : c.list_carry)
    if (auto* t = dynamic_cast<par_carry*>(h.get())) return t->col;
  return -4;
}

bool carry_can_pick(const par_carry& thing, const eng::Instance& by, const carrier& c) {
  if (!thing.carried.none() && thing.carried.get()) return false;
  if (!thing.landed || thing.caged || thing.tossed || thing.thrown) return false;
  if (thing.ignore == eng::Handle(&by)) return false;
  const int bottom = carry_bottom_col(c);
  // The bottom colour decides for the whole stack; an empty one takes any colour.
  return bottom == -4 || col_fits_stack(bottom, thing.col);
}

void carry_pick(par_carry& thing, eng::Instance& by, carrier& c) {
  thing.event_grabbed(by);
  c.list_carry.push_back(eng::Handle(&thing));
}

namespace {

// Every thing of the stack, bottom first; the list is emptied.
std::vector<par_carry*> take_stack(carrier& c) {
  std::vector<par_carry*> out;
  for (const eng::Handle& h : c.list_carry)
    if (auto* t = dynamic_cast<par_carry*>(h.get())) out.push_back(t);
  c.list_carry.clear();
  return out;
}

}  // namespace

void carry_toss_stack(eng::Instance& by, carrier& c, double cam_left) {
  for (par_carry* t : take_stack(c)) {
    t->ignore = eng::Handle(&by);
    t->ignore_timer = 25;
    t->tossed = true;
    // The line lies below the room, so collision stays off: the thing falls through floors until a
    // caution block, a pipe or the removal 256 px under the room ends the fall.
    t->landY = eng::rt().room_height() + kTossDepth;
    t->tossed_cam_xdiff = t->x - cam_left;
    t->event_toss();
  }
}

void carry_set_down_stack(eng::Instance& by, carrier& c, double land_y, eng::Handle platform) {
  for (par_carry* t : take_stack(c)) {
    t->ignore = eng::Handle(&by);
    t->ignore_timer = 25;
    t->dropped = true;
    if (!platform.none()) t->landYobj = platform;
    else t->landY = land_y;
    t->event_toss();
  }
}

void carry_throw_stack(carrier& c, int throw_facing) {
  for (const eng::Handle& h : c.list_carry)
    if (auto* t = dynamic_cast<par_carry*>(h.get())) {
      // This just marks the thing. place_on_carrier then hands over to throw_from, and the thing
      // stays in the list until the throw animation reaches frame 2.
      t->throw_now = true;
      t->throw_facing = throw_facing;
    }
}
