#pragma once
// Animation curves: named assets holding named channels, each a function of a position 0..1
// given by points [t, value], joined by straight lines or by a smooth curve through them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct CurveChannel {
  std::string name;
  bool smooth = false;
  std::vector<std::pair<double, double>> points;  // (t, value), t ascending
  // The value at t (clamped to the first and last points); 0 without points.
  double evaluate(double t) const;
};

struct Curve {
  std::string name;
  std::vector<CurveChannel> channels;
  const CurveChannel* channel(std::string_view name) const;  // null when missing
};

class CurveDB {
 public:
  static CurveDB& get();
  // Reads data/curves.json, adding its curves (ids in file order). On a problem, error names the
  // file and what is wrong (and false is returned); good entries are still loaded.
  bool load(const std::string& file, std::string* error);
  bool load_text(std::string_view text, std::string_view source, std::string* error);
  int add(Curve c);  // its id; a name already known is replaced
  void clear();

  int find(std::string_view name) const;  // kNone (-4) when unknown
  bool exists(int id) const { return id >= 0 && id < static_cast<int>(curves_.size()); }
  const Curve& curve(int id) const { return curves_[static_cast<size_t>(id)]; }

 private:
  std::vector<Curve> curves_;
};

// The game's curve functions.
int curve_find(std::string_view name);
// Null when the curve or the channel is unknown.
const CurveChannel* animcurve_get_channel(int curve, std::string_view channel);
// A missing channel answers the position itself (clamped to 0..1): a straight ramp, so that
// whatever it drives still gets from its start to its end.
double animcurve_channel_evaluate(const CurveChannel* channel, double pos);
double curve_evaluate(int curve, std::string_view channel, double pos);

}  // namespace eng
