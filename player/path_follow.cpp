/*
 * Turns progress along a path into speeds, and reads path ids from JSON. path_init clears the
 * progress; the next path_follow call on a valid path loads speed, pause and easing, which later
 * calls reuse. Each call then advances path_pos, linearly or eased, and leaves the moving to the
 * caller.
 */
#include "player/path_follow.h"

#include <algorithm>

#include "engine/core/instance.h"
#include "engine/path/path.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

void to_json(nlohmann::json& j, const path_ref& p) { j = p.id; }

void from_json(const nlohmann::json& j, path_ref& p) {
  if (j.is_number()) {
    // A fraction is cut off and the id is not checked here; path_follow returns false for one that
    // doesn't exist.
    p.id = static_cast<int>(j.get<double>());
  } else if (j.is_string()) {
    const int id = eng::path_find(j.get<std::string>());
    if (id == -4) throw nlohmann::json::other_error::create(501, "no path named '" + j.get<std::string>() + "'", &j);
    p.id = id;
  } else {
    throw nlohmann::json::type_error::create(302, "a path is a name or a number", &j);
  }
}

void path_follower::path_init(bool reset_path) {
  if (reset_path) mypath = -4;
  on_path = false;
  path_pos = 0;
  path_dir = 1;
  path_percent = 0;
  path_pause = 0;
  path_xoff = path_yoff = 0;
  stop_path = false;
  stop_path_ease = 1;
  path_set_properties = false;
  path_lock_timer = 1;
}

double path_follower::path_point_x(double pos) const { return eng::path_get_x(mypath, pos) + path_xoff; }
double path_follower::path_point_y(double pos) const { return eng::path_get_y(mypath, pos) + path_yoff; }

bool path_follower::path_lock_frozen(bool frozen) {
  // From the initial 1, two calls run even when frozen (1 to 0, 0 to -1); the third obeys
  // `frozen`.
  if (path_lock_timer >= 0) {
    --path_lock_timer;
    return false;
  }
  return frozen;
}

bool path_follower::path_follow(eng::Instance& self, double& hspd, double& vspd, bool* has_collision) {
  if (mypath == -4 || !eng::path_exists(mypath) || !on_path) return false;
  // Loaded once until path_init clears the flag, so changing mypath alone keeps the old path's
  // values.
  if (!path_set_properties) {
    // The stage file's record wins; the path's own speed stands in for a missing one.
    mypath_spd = eng::path_get_follow_speed(mypath);
    mypath_pause = 1;
    mypath_ease = -4;
    const auto rec = global.map_path_data.find(eng::path_get_name(mypath));
    if (rec != global.map_path_data.end()) {
      if (rec->second.has_spd) mypath_spd = rec->second.spd;
      if (rec->second.has_pause) mypath_pause = static_cast<int>(rec->second.pause);
      if (rec->second.has_ease && rec->second.ease != -4) mypath_ease = rec->second.ease;
    }
    path_set_properties = true;
  }
  if (stop_path) {
    hspd = vspd = 0;
    return true;
  }
  const bool closed = eng::path_get_closed(mypath);
  if (closed && path_pos == 1) path_pos = 0;
  if (has_collision) *has_collision = false;

  const bool eased = mypath_ease == 2;
  if (eased) {
    path_percent = approach(path_percent, path_dir, mypath_spd * stop_path_ease);
    // The arrival step counts as rest: a pause of 3 turns path_dir two steps later, a pause of 1
    // at once.
    if (path_pause <= 0 && path_percent == path_dir) path_pause = mypath_pause;
    path_pos = use_curve("curve_ease", path_percent, "ease_inout", 0, 0.5);
    if (path_pause > 0 && --path_pause == 0) path_dir = path_dir == 1 ? 0 : 1;
  } else {
    path_pos += stop_path_ease * mypath_spd * path_dir;
  }
  // The exact end tests below rely on this: 0.98 plus 0.05 becomes 1, not 1.03.
  path_pos = std::clamp(path_pos, 0.0, 1.0);

  // Measured from where the follower really is, so earlier drift is made up.
  hspd = path_point_x(path_pos) - self.x;
  vspd = path_point_y(path_pos) - self.y;

  if (!eased) {
    // Wrapping waits until the speeds are set, so they still lead to the end point.
    if (closed && path_pos == 1) path_pos = 0;
    else if (!closed && (path_pos == 0 || path_pos == 1)) path_dir = -path_dir;
  }
  stop_path_ease = approach(stop_path_ease, 1, 0.02);
  return true;
}
