/*
 * Carries moving platforms and whatever stands on them. The step sets a platform up on its first
 * run and then hands its speeds to the path follower; the end step turns hspd and vspd into whole
 * pixels and moves platform and riders together, one pixel at a time. The cloud, falling and stone
 * variants run the shared creation first and then change sprites, timers or speeds on top of it. A
 * platform with a landing id enters itself in the controller's map, where land_id_platform looks
 * it up.
 */
#include "player/platforms.h"

#include <algorithm>
#include <cmath>

#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/text.h"
#include "engine/path/path.h"
#include "player/par_player.h"
#include "player/physics.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/round_objects.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// Takes the platform far out of the way for a question about the rider's own ground, and puts
// it back however the question ends. Nothing runs while it is away, so no outside-room event can
// see it there.
class StepAside {
 public:
  explicit StepAside(eng::Instance& p) : p_(p), x_(p.x), y_(p.y) {
    p_.x = -1e7;
    p_.y = -1e7;
  }
  ~StepAside() {
    p_.x = x_;
    p_.y = y_;
  }
  // A copy would put the platform back a second time when it ended, so there is none.
  StepAside(const StepAside&) = delete;
  StepAside& operator=(const StepAside&) = delete;

 private:
  eng::Instance& p_;
  double x_, y_;
};

// A rider may be destroyed while the platform is still moving, so each use asks the handle again.
// The cast rests on the handles having come from a query for par_physics.
par_physics* rider_of(const eng::Handle& h) {
  eng::Instance* i = h.get();
  return i && i->alive() ? static_cast<par_physics*>(i) : nullptr;
}

}  // namespace

// Looks up with find, so asking for an unknown id adds nothing to the map. Platforms register in
// set_up, on their first step; before that the answer is null, as it is without a controller.
eng::Instance* land_id_platform(int land_id) {
  const controller* c = eng::rt().first<controller>();
  if (!c) return nullptr;
  const auto it = c->land_id_obj.find(land_id);
  return it == c->land_id_obj.end() ? nullptr : it->second.get();
}

void movingsemi::expose(eng::FieldTable<movingsemi>& f) {
  path_follower::expose_path_fields(f);
  f.add("spawn_extras", &movingsemi::spawn_extras).add("land_id", &movingsemi::land_id);
  f.add("facing", &movingsemi::facing).add("hspd", &movingsemi::hspd).add("vspd", &movingsemi::vspd);
  f.add("ready", &movingsemi::ready).add("stop", &movingsemi::stop);
}

void movingsemi::on_create() {
  const int spr = terrain_sprite("spr_platform");
  // Without a terrain sprite the box mask stands in, so the platform still has a shape to stand
  // on.
  sprite_index = spr != eng::kNone ? spr : terrain_box_mask();
  visible = true;
  image_speed = 0;
  // The room gives the path, and where on it the platform starts, before creation; everything
  // else starts afresh. Cars placed on one loop would otherwise all start at its beginning.
  const double start = path_pos;
  path_init(false);
  path_pos = start;
  on_path = true;
}

void movingsemi::set_up() {
  // The copies share the path evenly: with spawn_extras 3 they start at 0.25, 0.5 and 0.75, while
  // this platform keeps its own place. A copy's spawn_extras stays at its default 0, so it makes
  // no copies in turn, and its land_id stays -4, so it does not register over this one.
  if (spawn_extras > 0) {
    for (int i = 0; i < spawn_extras; ++i) {
      // kind() makes each copy the same variant as this platform.
      auto* copy = static_cast<movingsemi*>(eng::rt().create_depth(kind(), x, y, depth));
      copy->mypath = mypath;
      copy->path_pos = static_cast<double>(i + 1) / (spawn_extras + 1);
      copy->facing = facing;
      copy->image_xscale = image_xscale;
      copy->image_yscale = image_yscale;
      copy->image_index = image_index;
    }
  }
  if (mypath != -4 && eng::path_exists(mypath)) {
    x = path_point_x(path_pos);
    y = path_point_y(path_pos);
    path_pos_start = path_pos;
  }
  // Two platforms with one id share one entry: the later to set up replaces the earlier.
  if (land_id != -4)
    if (controller* c = eng::rt().first<controller>()) c->land_id_obj[land_id] = eng::Handle(this);
  ready = true;
}

// Set-up comes before the freeze test, so a platform is placed and registered even if the room
// starts frozen. The speeds become movement only in carry_riders.
void movingsemi::on_step() {
  if (!ready) set_up();
  if (exit_freeze(*this)) return;
  path_follow(*this, hspd, vspd);
}

void movingsemi::on_end_step() {
  if (!ready || exit_freeze(*this)) return;
  carry_riders();
}

// Moves the platform one pixel at a time, first sideways, then up or down, and asks before each
// pixel who is standing on it. A rider can thus be dropped or stopped partway through the frame's
// movement.
void movingsemi::carry_riders() {
  stop = false;  // each frame asks afresh whether a rider is in the way
  move = {hspd, vspd};
  // Fractions are kept for later frames, so slow platforms still move. At hspd 0.4 the sum goes
  // 0.4, then 0.8, which rounds to 1 and leaves -0.2, then 0.2, then 0.6, which moves 1 again: two
  // pixels in five frames.
  for (size_t a = 0; a < 2; ++a) {
    move_sub[a] += move[a];
    const double whole = std::round(move_sub[a]);
    move_calc[a] = static_cast<int>(whole);
    move_sub[a] -= whole;
  }
  riders_.clear();
  // The margin of 100 pixels only gathers candidates; the standing test decides who is really
  // carried.
  const double l = eng::bbox_left(*this) - 100, r = eng::bbox_right(*this) + 100;
  const double t = eng::bbox_top(*this) - 100, b = eng::bbox_bottom(*this) + 100;
  for (eng::Instance* i : eng::collision_rectangle_list(l, t, r, b, eng::kind_id<par_physics>(), false, this, true))
    riders_.emplace_back(i);

  const eng::KindId sol = eng::kind_id<solid>();
  const auto standing = [this](par_physics& m) { return m.has_collision && eng::place_meeting(m, m.x, m.y + 1, *this); };

  const int dx = sign(move_calc[0]);
  for (int n = std::abs(move_calc[0]); n > 0; --n) {
    for (const eng::Handle& h : riders_) {
      par_physics* m = rider_of(h);
      // A body whose y is below the platform's own is not on top of it and is not carried.
      if (!m || !standing(*m) || m->y > y) continue;
      if (eng::place_meeting(*m, m->x + move_calc[0], m->y, sol) || m->on_wall(dx)) continue;
      m->x += dx;
    }
    x += dx;
  }

  const int dy = sign(move_calc[1]);
  for (int n = std::abs(move_calc[1]); n > 0 && !stop; --n) {
    bool blocked = false;
    // Each rider moves before the platform does, and a single pinned rider keeps the platform from
    // taking this pixel. The loop then ends, and the pixels left are dropped, since move_sub has
    // already given them up.
    for (const eng::Handle& h : riders_) {
      par_physics* m = rider_of(h);
      if (!m || !standing(*m) || m->y > y + 1) continue;
      // Snaps the rider to the floor height, closing the gap of up to a pixel that the test above
      // lets through.
      m->y = y;
      if (dy < 0 && m->solid_meeting(m->x, m->y - 1, sol)) {
        blocked = true;
        continue;
      }
      // Ground of his own only matters going down: he stays on it.
      if (dy > 0) {
        bool other_ground;
        {
          // The rider's ground test would find this very platform. The inner braces matter: the
          // platform must be back in place before the rider moves and event_ymove runs.
          StepAside away(*this);
          other_ground = m->on_ground();
        }
        if (other_ground) continue;
      }
      m->y += dy;
      if (m->event_ymove) m->event_ymove();
    }
    if (blocked) stop = true;
    else y += dy;
  }

  if (stop) stop_path_ease = 0;
  // Written every frame, so a frame without a pinned rider lifts the hold again.
  stop_path = stop;
  riders_.clear();
}

void movingsemi::draw_body(double dx, double dy) const {
  eng::draw_sprite_ext(sprite_index, image_index, dx, dy, image_xscale * facing, image_yscale, image_angle,
                       image_blend, image_alpha);
}

void movingsemi::on_draw() {
  if (stage_editor_open() && mypath != -4 && eng::path_exists(mypath)) {
    draw_editor_preview();
    return;
  }
  // Mirrored platforms draw about their middle, so a mirror never shifts the floor.
  const double mid = facing < 0 ? eng::bbox_left(*this) + eng::bbox_right(*this) + 1 - x : x;
  draw_body(mid, y);
}

// In the stage editor: where the platform stands at the preview place, and its landing id.
void movingsemi::draw_editor_preview() const {
  // Draws the collision mask where there is one, otherwise the sprite.
  const int mask = mask_index != eng::kNone ? static_cast<int>(mask_index) : static_cast<int>(sprite_index);
  const double px = path_point_x(editor_pos), py = path_point_y(editor_pos);
  eng::draw_sprite_ext(mask, 0, px, py, image_xscale, image_yscale, 0, image_blend, image_alpha);
  if (land_id != -4) eng::draw_text(px, py - 25, std::to_string(land_id));
}

// ---------------------------------------------------------------- the cloud

void cloudboy::on_create() {
  movingsemi::on_create();
  const int body = terrain_sprite("spr_platform_cloud");
  const int mask = terrain_sprite("spr_platform_cloud_mask");
  if (body != eng::kNone) sprite_index = body;
  if (mask != eng::kNone) mask_index = mask;
  // The placed sign is read here because the next line overwrites image_xscale.
  facing = image_xscale < 0 ? -1 : 1;
  image_xscale = 3.6;  // the collision's width; the body is drawn at its own
  face = terrain_sprite("spr_platform_cloud_face");
  face_index = body_index = 0;
  xscale = yscale = 1;
  scale_percent = 1;
  // Replaces the empty default. Setting scale_percent to 0 starts the squash again, and a cloud
  // already flinching ignores further landings until its plain face is back.
  event_oof = [this] {
    static const int oof = terrain_sprite("spr_platform_cloud_face_oof");
    if (face == terrain_sprite("spr_platform_cloud_face") && oof != eng::kNone) {
      face = oof;
      face_index = 0;
      scale_percent = 0;
    }
  };
}

void cloudboy::on_step() {
  movingsemi::on_step();
  // The shared step returns to here even when frozen, so the animation needs a test of its own.
  if (exit_freeze(*this)) return;
  const eng::AssetDB& db = eng::AssetDB::get();
  if (db.sprite_exists(sprite_index)) {
    // Turns the sprite's frames per second into frames per step: at 12 fps that is 0.2, so each
    // picture lasts five steps.
    body_index += db.sprite(sprite_index).fps / 60.0;
    if (body_index >= db.sprite(sprite_index).frame_count()) body_index = 0;
  }
  if (db.sprite_exists(face)) {
    face_index += db.sprite(face).fps / 60.0;
    if (face_index >= db.sprite(face).frame_count()) {
      face_index = 0;
      face = terrain_sprite("spr_platform_cloud_face");  // the flinch is over
    }
  }
  xscale = use_curve("curve_elastic", scale_percent, "elastic", 1.25, 1);
  yscale = use_curve("curve_elastic", scale_percent, "elastic", 0.68, 1);
  // From 0, the squash takes 150 unfrozen steps to play out.
  scale_percent = approach(scale_percent, 1, 1.0 / 150);
}

void cloudboy::on_draw() {
  eng::draw_sprite_ext(sprite_index, body_index, x, y, facing * xscale, yscale, 0, image_blend, image_alpha);
  eng::draw_sprite_ext(face, face_index, x, y, facing * xscale, yscale, 0, image_blend, image_alpha);
}

// ---------------------------------------------------------------- the falling platform

void fallingplatform::expose(eng::FieldTable<fallingplatform>& f) {
  f.add("wait_time", &fallingplatform::wait_time).add("stepped", &fallingplatform::stepped);
  f.add("fall", &fallingplatform::fall).add("xshake", &fallingplatform::xshake);
}

void fallingplatform::on_create() {
  movingsemi::on_create();
  const int spr = terrain_sprite("spr_platform_falling");
  if (spr != eng::kNone) sprite_index = spr;
  wait_time = 20;
  stepped = fall = false;
  xshake = 0;
  start_y = y;
  // The two timers form a cycle: the first starts the fall and arms the second, which puts the
  // platform back at start_y. The first reads timer_return only when it runs, after the slot below
  // has been assigned.
  timer_fall = timer_add([this] {
    stepped = false;
    fall = true;
    timer[static_cast<size_t>(timer_return)] = 240;
  });
  timer_return = timer_add([this] {
    y = start_y;
    if (global.part_over >= 0 && global.particles.dustland >= 0)
      eng::part_particles_create(global.part_over, x + 64 * image_xscale / 2, y, global.particles.dustland, 1);
    vspd = 0;
    fall = false;
  });
}

void fallingplatform::on_step() {
  // Waits for ready, so nothing can set the platform off before set_up has placed it.
  if (ready && !exit_freeze(*this)) {
    // The shake is added only when drawing; the floor itself stays still.
    if (stepped && !fall) xshake = static_cast<int>(eng::rng().irandom_range(-6, 6));
    if (fall) {
      xshake = 0;
      vspd += 0.28;
      timer_logic(timer_return);
    } else {
      if (!stepped) {
        // Either player standing on it sets it off: in co-op the two are equals.
        bool on_it = false;
        for (eng::Instance* who : instance_place_array(*this, x, y - 1, eng::kind_id<par_player>()))
          on_it = on_it || who->y <= y + 1;
        if (on_it) {
          stepped = true;
          timer[static_cast<size_t>(timer_fall)] = wait_time;
        }
      }
      if (stepped) timer_logic(timer_fall);
    }
    // At 0.28 a step the fall reaches its cap of 12 after 43 steps.
    vspd = std::min(vspd, 12.0);
    // Below the room the platform hangs still until the return timer brings it back.
    if (y > eng::rt().room_height() + 128) vspd = 0;
  }
  movingsemi::on_step();
}

void fallingplatform::on_draw() {
  eng::draw_sprite_ext(sprite_index, image_index, x + xshake, y, image_xscale, image_yscale, image_angle, image_blend, 1);
}

// ---------------------------------------------------------------- stone

void movingplatform_stone::on_create() {
  // Read before the shared creation and restored after the sprite change, so neither can alter the
  // placed frame.
  const double placed = image_index;
  movingsemi::on_create();
  const int spr = terrain_sprite("spr_platform_stone");
  if (spr != eng::kNone) sprite_index = spr;
  image_index = placed;
  image_speed = 0;
}
