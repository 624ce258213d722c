#pragma once
// Named paths: points with a speed each, open or closed, straight or smoothed (each corner
// rounded by a quadratic curve through the midpoints of its two sides, subdivided `precision`
// times). Positions along a path are fractions of its length: 0 the start, 1 the end (on a
// closed path the start again).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PathPoint {
  double x = 0, y = 0;
  double speed = 100;  // percent of the path's own speed
};

struct PathDef {
  std::string name;
  bool closed = false;
  bool smooth = false;
  int precision = 4;  // 1..8
  std::vector<PathPoint> points;
  // The path's own speed: the fraction of its length a follower covers per frame (points scale
  // it by their percentage).
  double speed = 0.005;
};

class Path {
 public:
  explicit Path(PathDef def);
  const PathDef& def() const { return def_; }
  double length() const { return length_; }
  // The point at fraction pos of the length (clamped to 0..1), speed interpolated with it.
  PathPoint at(double pos) const;

 private:
  PathDef def_;
  std::vector<PathPoint> line_;  // the drawn line: the points, or the smoothed curve's samples
  std::vector<double> dist_;     // distance along the line to each sample
  double length_ = 0;
};

class PathDB {
 public:
  static PathDB& get();
  // Reads data/paths.json, adding its paths. On a problem, error names the file and what is
  // wrong (and false is returned); good entries are still loaded, a file that cannot be read or
  // parsed adds nothing.
  bool load(const std::string& file, std::string* error);
  bool load_text(std::string_view text, std::string_view source, std::string* error);
  int add(PathDef def);  // its id; a name already known is replaced
  void clear();

  int find(std::string_view name) const;  // kNone (-4) when unknown
  bool exists(int id) const { return id >= 0 && id < static_cast<int>(paths_.size()); }
  const Path& path(int id) const { return paths_[static_cast<size_t>(id)]; }
  int count() const { return static_cast<int>(paths_.size()); }

 private:
  std::vector<Path> paths_;
};

// The game's path functions. An unknown path answers 0 (and an empty name).
int path_find(std::string_view name);
bool path_exists(int path);
const std::string& path_get_name(int path);
double path_get_x(int path, double pos);
double path_get_y(int path, double pos);
double path_get_speed(int path, double pos);
double path_get_length(int path);
// The path's own speed scaled by its first point: a follower's fraction of the path per frame.
double path_get_follow_speed(int path);
int path_get_number(int path);
double path_get_point_x(int path, int n);
double path_get_point_y(int path, int n);
double path_get_point_speed(int path, int n);
bool path_get_closed(int path);
bool path_get_smooth(int path);
int path_get_precision(int path);

}  // namespace eng
