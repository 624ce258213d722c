// The controller's clock and what each row of a stage element does when its time comes.
#include "round/timeline.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particles.h"
#include "engine/path/path.h"
#include "objects/carry.h"
#include "objects/by_name.h"
#include "round/controller.h"
#include "round/droptimer.h"
#include "round/make_named.h"
#include "round/round_rooms.h"
#include "round/tv.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/timers.h"

namespace {

int path_of(const stage_element& e) { return e.mypath.empty() ? eng::kNone : eng::path_find(e.mypath); }

struct spawn_point {
  double x, y;
};
spawn_point spawn_of(const stage_element& e) {
  const int p = path_of(e);
  if (p == eng::kNone) return {e.x, e.y};
  return {eng::path_get_x(p, e.path_pos), eng::path_get_y(p, e.path_pos)};
}

std::string where(int n) { return "stage element " + std::to_string(n); }

droptimer* make_droptimer(double x, double y, int layer) {
  return static_cast<droptimer*>(eng::rt().create(eng::kind_id<droptimer>(), x, y, layer));
}

// Rows 1, 2 and 7 pass on the path and the wings, never the ZOK-only toggles.
void pass_on(eng::Instance& made, const stage_element& e) {
  const int p = path_of(e);
  if (auto* d = dynamic_cast<droptimer*>(&made)) {
    d->mypath = p;
    d->path_pos = p == eng::kNone ? -4 : e.path_pos;
    d->wings = e.wings;
    d->ind = e.col;
    return;
  }
  if (auto* c = dynamic_cast<par_carry*>(&made)) c->wings = e.wings;
  std::string ignored;  // kinds without a path or wings simply do without them
  eng::set_field(made, "mypath", p, &ignored);
  eng::set_field(made, "path_pos", p == eng::kNone ? 0.0 : e.path_pos, &ignored);
  eng::set_field(made, "wings", e.wings, &ignored);
}

void puff(const spawn_point& at) {
  if (global.part_over >= 0 && global.particles.smoke >= 0)
    eng::part_particles_create(global.part_over, at.x, at.y, global.particles.smoke, 1);
}

void fire_drop(controller& c, const stage_element& e, const std::string& item, const std::string& barrel_item) {
  const spawn_point at = spawn_of(e);
  const int layer = eng::rt().layer_id("Instances");
  droptimer* d = make_droptimer(at.x, at.y, layer >= 0 ? layer : c.layer);
  d->item = item;
  d->barrel_item = barrel_item;
  pass_on(*d, e);
}

void fire_tv(controller& c, const stage_element& e) {
  const eng::AssetDB& db = eng::AssetDB::get();
  switch (e.ind) {
    case 0:
      c.channel_change(static_cast<int>(e.channel), 25);
      break;
    case 1:
      if (e.has_spr_change) {
        c.durodod_sprite = db.sprite_find(e.spr_change);
        c.durodod_sub = 0;
      }
      break;
    default:
      c.wizard_sprite = db.sprite_find(e.spr_change);
      c.wizard_sub = 0;
      break;
  }
}

void fire_hazard(controller& c, const stage_element& e, int n) {
  const std::string& kind = c.asset_obj[5][static_cast<size_t>(e.ind)];
  switch (e.ind) {
    case 1: {
      const eng::Layer* gui = eng::rt().layer("GUI");
      eng::Instance* made = create_by_name(kind, e.x, e.y, "Instances", where(n));
      if (!made) return;
      made->depth = (gui ? gui->depth : made->depth) - 1;
      if (auto* t = dynamic_cast<timer_slots*>(made); t && !t->timer.empty()) t->timer[0] = e.length * 60;
      return;
    }
    case 2: {
      const double sign = e.hspd > 0 ? 1 : (e.hspd < 0 ? -1 : 0);
      eng::Instance* made = create_by_name(kind, e.x - 384 * sign, e.y, "Instances", where(n));
      if (made) {
        std::string ignored;
        eng::set_field(*made, "hspd", e.hspd, &ignored);
      }
      const int flame = eng::audio().find_sound("snd_flame");
      if (flame != eng::kNone) audio_stop_play(flame, 10, false);
      return;
    }
    case 3:
      create_by_name(kind, e.x, e.y, "Instances_Over", where(n));
      return;
    default:
      create_by_name(kind, e.x, e.y, "Instances", where(n));
      return;
  }
}

void fire_enemy(controller& c, const stage_element& e, int n) {
  const spawn_point at = spawn_of(e);
  eng::Instance* portal = create_by_name("grodiespawn", at.x, at.y, "Instances", where(n));
  if (!portal) return;
  std::string ignored;
  eng::set_field(*portal, "enemy", c.asset_obj[3][static_cast<size_t>(e.ind)], &ignored);
  eng::set_field(*portal, "facing", e.facing, &ignored);
  eng::set_field(*portal, "mypath", path_of(e), &ignored);
  eng::set_field(*portal, "path_pos", e.path_pos, &ignored);
}

void fire_item(controller& c, const stage_element& e, int n) {
  const std::string& kind = c.asset_obj[2][static_cast<size_t>(e.ind)];
  if (e.ind >= 6) {
    fire_drop(c, e, kind, "");
    return;
  }
  const spawn_point at = spawn_of(e);
  eng::Instance* made = create_by_name(kind, at.x, at.y, "Instances", where(n));
  if (!made) return;
  pass_on(*made, e);
  if (kind != "food" && kind != "crate") puff(at);
}

void fire_partner(controller& c, const stage_element& e, int n) {
  c.durodod_element = n;
  c.durodod_item = e.ind;
  c.durodod_itemspd = e.spd;
  c.durodod_sprite = durodod_picture(c, "pull");
  c.durodod_sub = 0;
  c.durodod_state = durodod_state_pull;
}

void fire_sound(controller& c, const stage_element& e) {
  if (e.ind == 1) {
    c.durodod_pause = true;
    return;
  }
  const int s = eng::audio().find_sound(e.snd);
  if (s != eng::kNone) eng::audio().play(s, 10, false);
}

}  // namespace

void fire_element(controller& c, const stage_element& e, int n) {
  switch (e.row) {
    case 0: fire_partner(c, e, n); break;
    case 1: fire_drop(c, e, "barrel", c.asset_obj[1][static_cast<size_t>(e.ind)]); break;
    case 2: fire_item(c, e, n); break;
    case 3: fire_enemy(c, e, n); break;
    case 4: fire_tv(c, e); break;
    case 5: fire_hazard(c, e, n); break;
    case 6: fire_sound(c, e); break;
    case 7: fire_drop(c, e, c.asset_obj[7][static_cast<size_t>(e.ind)], ""); break;
    default: std::cerr << where(n) << ": no row " << e.row << "; skipped\n"; break;
  }
}

void partner_toss(controller& c) {
  c.durodod_state = durodod_state_toss;
  c.durodod_sub = 0;
  c.durodod_sprite = c.tv_char_toss;
  const int n = c.durodod_element;
  if (n < 0 || n >= static_cast<int>(global.elements.size())) return;
  const stage_element& e = global.elements[static_cast<size_t>(n)];
  droptimer* d = make_droptimer(e.x, e.y, c.layer);
  d->ind = e.ind;
  d->item = e.fat ? "zok_fat" : "zok";
  d->wings = e.wings;
  d->toggle_pause = e.toggle_pause;
  d->chute = e.chute;
  if (const int p = path_of(e); p != eng::kNone) {
    d->mypath = p;
    d->path_pos = e.path_pos;
  }
  if (e.land_id != -4) {
    const auto it = c.land_id_obj.find(e.land_id);
    if (it != c.land_id_obj.end()) d->landYobj = it->second;
  }
}

void controller::timeline_step() {
  if (frozen() || kind_exists("stagestart_boss") || kind_exists("player_death") || !final_ready) return;
  const bool final_room = is_final_room(eng::rt().room_name());
  const bool fire_now = final_room || durodod_timer != timeline_fired_at;
  timeline_fired_at = durodod_timer;
  // Firing may change the list (a restart reads the file again), so it is walked by position.
  for (size_t i = 0; fire_now && i < global.elements.size(); ++i) {
    const stage_element e = global.elements[i];
    const int n = static_cast<int>(i);
    if (final_room) {
      if (e.timestamp > durodod_timer) continue;
      if (std::find(elements_completed_final.begin(), elements_completed_final.end(), n) != elements_completed_final.end())
        continue;
      elements_completed_final.push_back(n);
    } else if (e.timestamp != durodod_timer) {
      continue;
    }
    fire_element(*this, e, n);
  }
  if (durodod_timer > last_timestamp && durodod_state == durodod_state_dig && !durodod_set_finishtimer &&
      stage_event != "bossfight") {
    timer[timer_durodod_finish] = 30;
    durodod_set_finishtimer = true;
  }
  if (!durodod_pause && !win) durodod_timer += 1;
  if (final_room) {
    const double top = eng::camera_get_view_y(eng::view_camera(0));
    durodod_timer = static_cast<int64_t>(std::floor(-(top - 28552) / 64 * 60));
  }
}
