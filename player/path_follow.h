#pragma once
// Following a named path: each step advances the follower's place on its path and turns it into
// the speeds that carry it to the path point; the follower then moves by them its own way. How
// fast, whether eased and how long it rests come from the stage file's path records
// (global.map_path_data) or, failing those, from the path itself.
//
// Mix `path_follower` into a kind, call path_init() in its creation, give it `mypath` (and maybe
// `path_pos` or `path_percent`), set `on_path`, and call path_follow() once per step.
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace eng {
class Instance;
}

// A path id that a room may also give by the path's name.
struct path_ref {
  int id = -4;
  path_ref() = default;
  path_ref(int path) : id(path) {}  // NOLINT: a path id reads as one
  operator int() const { return id; }  // NOLINT
};
void to_json(nlohmann::json& j, const path_ref& p);
// A number is taken as the id; a name must be a known path.
void from_json(const nlohmann::json& j, path_ref& p);

struct path_follower {
  path_ref mypath;  // -4 none
  bool on_path = false;
  double path_pos = 0;      // place on the path, 0..1 of its length
  double path_dir = 1;      // linear: +1 / -1; eased: 1 out to the half-way point, 0 back
  double path_percent = 0;  // eased: progress of the leg
  int path_pause = 0;       // eased: frames of rest left at an end
  double path_xoff = 0, path_yoff = 0;
  bool stop_path = false;     // a platform's rider is in the way: stand still this frame
  double stop_path_ease = 1;  // speed factor, 0 after a stop, back to 1 over 50 frames
  bool path_set_properties = false;
  int path_lock_timer = 1;  // steps still taken while play is frozen (see path_lock_frozen)
  double mypath_spd = 0;    // fraction of the path per frame
  int mypath_pause = 1;
  double mypath_ease = -4;  // 2: eased back and forth; anything else: linear

  // Resets the follower's fields; `mypath` only when reset_path holds (followers whose path
  // comes from the room's settings, applied before creation, keep it).
  void path_init(bool reset_path = true);
  // One step: sets hspd and vspd toward the path point (plus the offset) and, when the follower
  // moves through the mover, switches its collision off. False, changing nothing, while it has no
  // path or is not on it.
  bool path_follow(eng::Instance& self, double& hspd, double& vspd, bool* has_collision = nullptr);
  // The freeze convention of the followers that use the lock timer: true when this step is to be
  // skipped. While the counter is 0 or more it is lowered and the step runs even when frozen.
  bool path_lock_frozen(bool frozen);
  // The point of the path at `pos`, plus the offset.
  double path_point_x(double pos) const;
  double path_point_y(double pos) const;

  template <class T>
  static void expose_path_fields(eng::FieldTable<T>& f) {
    f.template add<path_ref>("mypath", &T::mypath);
    f.template add<bool>("on_path", &T::on_path);
    f.template add<double>("path_pos", &T::path_pos);
    f.template add<double>("path_dir", &T::path_dir);
    f.template add<double>("path_percent", &T::path_percent);
    f.template add<double>("path_xoff", &T::path_xoff);
    f.template add<double>("path_yoff", &T::path_yoff);
    f.template add<int>("path_lock_timer", &T::path_lock_timer);
    f.template add<bool>("stop_path", &T::stop_path);
    f.template add<double>("stop_path_ease", &T::stop_path_ease);
    f.template add<double>("mypath_spd", &T::mypath_spd);
    f.template add<int>("mypath_pause", &T::mypath_pause);
    f.template add<double>("mypath_ease", &T::mypath_ease);
  }
};
