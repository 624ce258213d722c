/*
 * Turns the points of a path into a line of samples and finds the place and speed at a position
 * from 0 to 1 along its length. The Path constructor does the heavy work once: it fills line_,
 * then dist_ with one distance per sample, then length_, and at() searches these. load() reads a
 * file, and load_text() checks its entries and gives the accepted ones to add(), where the list
 * index becomes the id. The path_ functions look that id up and answer zero, false or an empty
 * name when it is unknown.
 */
#include "engine/path/path.h"

#include <algorithm>
#include <cmath>

#include "engine/path/data_file.h"

namespace eng {

namespace {

constexpr int kNoPath = -4;

PathPoint mid(const PathPoint& a, const PathPoint& b) {
  // Speed is halved along with the place, so it changes smoothly round a corner too.
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

// Adds the inner samples of the quadratic curve from a through control c to b, halving it
// `depth` times (the ends are added by the caller).
void subdivide(std::vector<PathPoint>& out, const PathPoint& a, const PathPoint& c, const PathPoint& b,
               int depth) {
  if (depth <= 0) return;
  // m lies on the curve, and (a, ac, m) and (m, cb, b) are the control points of its two halves.
  // Adding m between the two calls keeps the samples in order from a to b. A depth of 4 adds 15
  // samples, 2^4 - 1.
  const PathPoint ac = mid(a, c), cb = mid(c, b), m = mid(ac, cb);
  subdivide(out, a, ac, m, depth - 1);
  out.push_back(m);
  subdivide(out, m, cb, b, depth - 1);
}

// Each corner is rounded between the midpoints of its two sides; an open path keeps its ends.
std::vector<PathPoint> smooth_line(const PathDef& d) {
  const std::vector<PathPoint>& p = d.points;
  const size_t n = p.size();
  std::vector<PathPoint> out;
  // Fewer than three points make no corner to round, so the line stays straight; a closed pair
  // goes there and back.
  if (n < 3) {
    out = p;
    if (d.closed && n == 2) out.push_back(p[0]);
    return out;
  }
  const int depth = std::clamp(d.precision, 1, 8);
  if (!d.closed) out.push_back(p[0]);
  // A closed path has a corner at every point, hence the % n below; an open one has none at its
  // two ends. Four points give 4 corners closed and 2 open.
  const size_t corners = d.closed ? n : n - 2;
  for (size_t i = 0; i < corners; ++i) {
    const PathPoint& a = p[i % n];
    const PathPoint& c = p[(i + 1) % n];
    const PathPoint& b = p[(i + 2) % n];
    const PathPoint start = mid(a, c);
    // Only the start is added, since the end of this curve is the start of the next. A closed path
    // of 4 points at precision 4 gets 4 * (1 + 15) samples, plus the closing one.
    out.push_back(start);
    subdivide(out, start, c, mid(c, b), depth);
  }
  if (d.closed) {
    out.push_back(out.front());
  } else {
    out.push_back(mid(p[n - 2], p[n - 1]));
    out.push_back(p[n - 1]);
  }
  return out;
}

}  // namespace

Path::Path(PathDef def) : def_(std::move(def)) {
  // Each step of precision roughly doubles the samples, so the limit of 8 keeps a corner to 255
  // inner ones.
  def_.precision = std::clamp(def_.precision, 1, 8);
  if (def_.smooth) {
    line_ = smooth_line(def_);
  } else {
    line_ = def_.points;
    // Repeating the first point makes the closing side count in the length and lets at() travel
    // along it.
    if (def_.closed && line_.size() > 1) line_.push_back(line_.front());
  }
  // Distance from the start to each sample: points (0, 0), (3, 4), (3, 10) give 0, 5, 11. It never
  // decreases for finite points, which the binary search in at() needs.
  dist_.assign(line_.size(), 0);
  for (size_t i = 1; i < line_.size(); ++i)
    dist_[i] = dist_[i - 1] + std::hypot(line_[i].x - line_[i - 1].x, line_[i].y - line_[i - 1].y);
  length_ = dist_.empty() ? 0 : dist_.back();
}

PathPoint Path::at(double pos) const {
  if (line_.empty()) return {0, 0, 0};
  // A single point, or points all in one place, leaves no distance to interpolate over.
  if (!(length_ > 0) || !std::isfinite(length_)) return line_.front();
  // A pos that is not finite counts as 0, so even plus infinity gives the start.
  const double want = std::clamp(std::isfinite(pos) ? pos : 0.0, 0.0, 1.0) * length_;
  // The first sample at or beyond the distance wanted; interpolate from the one before it.
  const size_t i = static_cast<size_t>(std::lower_bound(dist_.begin(), dist_.end(), want) - dist_.begin());
  // Zero distance stops at sample 0, which has none before it. With distances 0, 5, 11 and pos
  // 0.5, want is 5.5 and i is 2, so the answer lies 0.5 / 6 of the way along the last side.
  if (i == 0) return line_.front();
  if (i >= line_.size()) return line_.back();
  const PathPoint& a = line_[i - 1];
  const PathPoint& b = line_[i];
  const double seg = dist_[i] - dist_[i - 1];
  const double t = seg > 0 ? (want - dist_[i - 1]) / seg : 0;
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.speed + (b.speed - a.speed) * t};
}

// ---------------------------------------------------------------- the paths of the game

PathDB& PathDB::get() {
  static PathDB db;
  return db;
}

void PathDB::clear() { paths_.clear(); }

int PathDB::add(PathDef def) {
  // The name is looked up before def is moved from. A known name is rebuilt in its old slot, so
  // its id stays the same.
  const int known = find(def.name);
  if (known != kNoPath) {
    paths_[static_cast<size_t>(known)] = Path(std::move(def));
    return known;
  }
  paths_.emplace_back(std::move(def));
  return static_cast<int>(paths_.size()) - 1;
}

int PathDB::find(std::string_view name) const {
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i].def().name == name) return static_cast<int>(i);
  return kNoPath;
}

bool PathDB::load(const std::string& file, std::string* error) {
  auto text = data_file::read(file, error);
  if (!text) return false;
  return load_text(*text, file, error);
}

bool PathDB::load_text(std::string_view text, std::string_view source, std::string* error) {
  using nlohmann::json;
  data_file::Notes notes(source);
  const json doc = data_file::parse(text, notes);
  std::vector<PathDef> found;
  data_file::each_named(doc, "paths", "path", notes,
                        [&](const json& e, const std::string& name, const std::string& who) {
    PathDef d;
    d.name = name;
    // A bad flag, speed or precision costs a note and leaves the default; a missing points list
    // drops the whole path.
    if (e.contains("closed")) {
      if (e["closed"].is_boolean()) d.closed = e["closed"].get<bool>();
      else notes.add(who + ": \"closed\" is not true or false");
    }
    if (e.contains("smooth")) {
      if (e["smooth"].is_boolean()) d.smooth = e["smooth"].get<bool>();
      else notes.add(who + ": \"smooth\" is not true or false");
    }
    if (e.contains("speed")) {
      const auto sp = data_file::number(e["speed"]);
      if (sp) d.speed = *sp;
      else notes.add(who + ": \"speed\" is not a number; using " + nlohmann::json(d.speed).dump());
    }
    if (e.contains("precision")) {
      const auto p = data_file::number(e["precision"]);
      // The range is tested before the fraction is cut off: 4.7 gives 4, but 8.5 is refused.
      if (p && *p >= 1 && *p <= 8) d.precision = static_cast<int>(*p);
      else notes.add(who + ": precision must be 1 to 8; using 4");
    }
    if (!e.contains("points") || !e["points"].is_array()) {
      notes.add(who + ": no \"points\" list; skipped");
      return;
    }
    // Counts skipped points as well, so the note gives the place in the file's list.
    int pi = 0;
    for (const json& p : e["points"]) {
      const auto x = p.is_array() && p.size() >= 2 ? data_file::number(p[0]) : std::nullopt;
      const auto y = p.is_array() && p.size() >= 2 ? data_file::number(p[1]) : std::nullopt;
      // A point of just [x, y] gets speed 100, the path's own speed; a third entry that is not a
      // number drops the point.
      const auto s = p.is_array() && p.size() >= 3 ? data_file::number(p[2]) : std::optional<double>(100);
      if (!x || !y || !s) notes.add(who + ": point " + std::to_string(pi) + " is not [x, y, speed]; skipped");
      else d.points.push_back({*x, *y, *s});
      ++pi;
    }
    // Only noted: a path without points is still added, and at() answers zeros for it.
    if (d.points.empty()) notes.add(who + ": has no points");
    // Speeds are fractions of the path per frame: one that crosses it in under a frame would make
    // its followers jump end to end, so the path is refused.
    for (size_t i = 0; i < d.points.size(); ++i) {
      // A point's speed is a percentage of the path's: 0.5 at 300 gives 1.5 and is refused, while
      // exactly 1 passes. The sign does not matter, as running backwards is just as fast.
      const double per_frame = d.speed * d.points[i].speed / 100;
      if (std::abs(per_frame) > 1) {
        notes.add(who + ": point " + std::to_string(i) + " runs at " + nlohmann::json(per_frame).dump() +
                  " of the path per frame, crossing it in under one frame; skipped");
        return;
      }
    }
    found.push_back(std::move(d));
  });
  for (PathDef& d : found) add(std::move(d));
  if (error) *error = notes.text();
  return notes.ok();
}

// ---------------------------------------------------------------- the game's functions

namespace {
const Path* lookup(int path) { return PathDB::get().exists(path) ? &PathDB::get().path(path) : nullptr; }
// n counts the points of the definition, not the samples made by smoothing.
const PathPoint* point(int path, int n) {
  const Path* p = lookup(path);
  if (!p || n < 0 || n >= static_cast<int>(p->def().points.size())) return nullptr;
  return &p->def().points[static_cast<size_t>(n)];
}
}  // namespace

int path_find(std::string_view name) { return PathDB::get().find(name); }
bool path_exists(int path) { return lookup(path) != nullptr; }
const std::string& path_get_name(int path) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  const Path* p = lookup(path);
  return p ? p->def().name : none;
}
double path_get_x(int path, double pos) { return lookup(path) ? lookup(path)->at(pos).x : 0; }
double path_get_y(int path, double pos) { return lookup(path) ? lookup(path)->at(pos).y : 0; }
// This is the percentage between points, not yet multiplied by the path's speed as
// path_get_follow_speed() does.
double path_get_speed(int path, double pos) { return lookup(path) ? lookup(path)->at(pos).speed : 0; }
double path_get_length(int path) { return lookup(path) ? lookup(path)->length() : 0; }
double path_get_follow_speed(int path) {
  const Path* p = lookup(path);
  if (!p || p->def().points.empty()) return 0;
  // Fraction of the path per frame at the first point: a path speed of 0.02 with a point speed of
  // 150 gives 0.03.
  return p->def().speed * p->def().points.front().speed / 100;
}
int path_get_number(int path) {
  return lookup(path) ? static_cast<int>(lookup(path)->def().points.size()) : 0;
}
double path_get_point_x(int path, int n) { return point(path, n) ? point(path, n)->x : 0; }
double path_get_point_y(int path, int n) { return point(path, n) ? point(path, n)->y : 0; }
double path_get_point_speed(int path, int n) { return point(path, n) ? point(path, n)->speed : 0; }
bool path_get_closed(int path) { return lookup(path) && lookup(path)->def().closed; }
bool path_get_smooth(int path) { return lookup(path) && lookup(path)->def().smooth; }
int path_get_precision(int path) { return lookup(path) ? lookup(path)->def().precision : 0; }

}  // namespace eng
