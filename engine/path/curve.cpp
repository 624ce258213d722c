/*
 * Loads named curves from JSON into one process-wide list and works out channel values between
 * their points. load() reads the file and hands the text to load_text(), which gathers the curves
 * and passes each to add(); a curve's id is its index in that list. The free functions look a
 * curve up by id and use a plain ramp when there is no channel to ask. evaluate() needs its points
 * sorted by t: read_channel() sorts them, but a curve given straight to add() must come sorted.
 */
#include "engine/path/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/path/data_file.h"

namespace eng {

namespace {
constexpr int kNoCurve = -4;
}

double CurveChannel::evaluate(double t) const {
  if (points.empty()) return 0;
  if (!std::isfinite(t)) t = 0;
  // These two tests leave only a t strictly between two points, so k and k + 1 below are valid
  // indexes; a single point is answered here too.
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  // The segment [k, k + 1] holding t.
  const auto it = std::upper_bound(points.begin(), points.end(), t,
                                   [](double v, const std::pair<double, double>& p) { return v < p.first; });
  // With times 0, 0.5 and 1 and t = 0.5, the first later point is number 2, so k = 1. If two
  // points share a time, the later one starts the segment, which makes a step.
  const size_t k = static_cast<size_t>(it - points.begin()) - 1;
  const auto& [t1, v1] = points[k];
  const auto& [t2, v2] = points[k + 1];
  const double w = t2 - t1;
  if (!(w > 0)) return v2;
  const double u = (t - t1) / w;
  if (!smooth) return v1 + (v2 - v1) * u;
  // A Catmull-Rom curve through the points: each point's slope points from its neighbour before
  // to its neighbour after (the ends repeat themselves).
  const auto& [t0, v0] = points[k == 0 ? 0 : k - 1];
  const auto& [t3, v3] = points[std::min(k + 2, points.size() - 1)];
  // Slopes are multiplied by w because the formula below runs in u, from 0 to 1. For points (0,
  // 0), (1, 10), (3, 30) on the segment from 1 to 3, m1 = 30 / 3 * 2 = 20.
  const double m1 = t2 - t0 > 0 ? (v2 - v0) / (t2 - t0) * w : 0;
  const double m2 = t3 - t1 > 0 ? (v3 - v1) / (t3 - t1) * w : 0;
  const double u2 = u * u, u3 = u2 * u;
  // Gives exactly v1 at u = 0 and v2 at u = 1; in between the result may overshoot both.
  return (2 * u3 - 3 * u2 + 1) * v1 + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * v2 + (u3 - u2) * m2;
}

const CurveChannel* Curve::channel(std::string_view name) const {
  for (const CurveChannel& c : channels)
    if (c.name == name) return &c;
  return nullptr;
}

CurveDB& CurveDB::get() {
  static CurveDB db;
  return db;
}

void CurveDB::clear() { curves_.clear(); }

int CurveDB::add(Curve c) {
  const int known = find(c.name);
  if (known != kNoCurve) {
    // Replacing in place keeps the id valid, but frees the old channels, so channel pointers taken
    // earlier must not be used after it.
    curves_[static_cast<size_t>(known)] = std::move(c);
    return known;
  }
  curves_.push_back(std::move(c));
  return static_cast<int>(curves_.size()) - 1;
}

int CurveDB::find(std::string_view name) const {
  for (size_t i = 0; i < curves_.size(); ++i)
    if (curves_[i].name == name) return static_cast<int>(i);
  return kNoCurve;
}

bool CurveDB::load(const std::string& file, std::string* error) {
  auto text = data_file::read(file, error);
  if (!text) return false;
  return load_text(*text, file, error);
}

namespace {

// The caller has checked that the name is a string. Bad points are dropped one by one, and a
// channel left without points is still returned.
CurveChannel read_channel(const nlohmann::json& c, const std::string& where, data_file::Notes& notes) {
  CurveChannel ch;
  ch.name = c["name"].get<std::string>();
  const std::string who = where + " channel " + ch.name;
  if (c.contains("type")) {
    const std::string t = c["type"].is_string() ? c["type"].get<std::string>() : std::string();
    if (t == "smooth") ch.smooth = true;
    else if (t != "linear") notes.add(who + ": type is not \"linear\" or \"smooth\"; using linear");
  }
  if (c.contains("points") && c["points"].is_array()) {
    int i = 0;
    for (const auto& p : c["points"]) {
      const auto t = p.is_array() && p.size() >= 2 ? data_file::number(p[0]) : std::nullopt;
      const auto v = p.is_array() && p.size() >= 2 ? data_file::number(p[1]) : std::nullopt;
      if (t && v) ch.points.emplace_back(*t, *v);
      else notes.add(who + ": point " + std::to_string(i) + " is not [t, value]; skipped");
      ++i;
    }
  }
  if (ch.points.empty()) notes.add(who + ": has no points");
  // Stable, so that points with the same time keep their file order: [0.5, 1] followed by [0.5, 2]
  // makes evaluate(0.5) give 2.
  std::stable_sort(ch.points.begin(), ch.points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return ch;
}

}  // namespace

bool CurveDB::load_text(std::string_view text, std::string_view source, std::string* error) {
  using nlohmann::json;
  data_file::Notes notes(source);
  const json doc = data_file::parse(text, notes);
  std::vector<Curve> found;
  data_file::each_named(doc, "curves", "curve", notes,
                        [&](const json& e, const std::string& name, const std::string& who) {
    Curve c;
    c.name = name;
    if (!e.contains("channels") || !e["channels"].is_array()) {
      notes.add(who + ": no \"channels\" list");
    } else {
      for (const json& ch : e["channels"]) {
        if (!ch.is_object() || !ch.contains("name") || !ch["name"].is_string()) {
          notes.add(who + ": a channel has no name; skipped");
          continue;
        }
        c.channels.push_back(read_channel(ch, who, notes));
      }
    }
    found.push_back(std::move(c));
  });
  // A name used twice in the file ends up as one curve, the later one, under the id of the
  // earlier.
  for (Curve& c : found) add(std::move(c));
  if (error) *error = notes.text();
  return notes.ok();
}

int curve_find(std::string_view name) { return CurveDB::get().find(name); }

const CurveChannel* animcurve_get_channel(int curve, std::string_view channel) {
  const CurveDB& db = CurveDB::get();
  return db.exists(curve) ? db.curve(curve).channel(channel) : nullptr;
}

double animcurve_channel_evaluate(const CurveChannel* channel, double pos) {
  // A channel without points is treated as a missing one here, while evaluate() would give 0. A
  // pos of 0.3 stays 0.3, 1.7 becomes 1 and NaN becomes 0.
  if (!channel || channel->points.empty()) return std::clamp(std::isfinite(pos) ? pos : 0.0, 0.0, 1.0);
  return channel->evaluate(pos);
}

double curve_evaluate(int curve, std::string_view channel, double pos) {
  return animcurve_channel_evaluate(animcurve_get_channel(curve, channel), pos);
}

}  // namespace eng
