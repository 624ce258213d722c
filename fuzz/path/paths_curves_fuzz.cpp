// Any bytes given to the path and curve loaders: a message or paths and curves that answer
// every position, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/path/curve.h"
#include "engine/path/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  eng::PathDB& paths = eng::PathDB::get();
  eng::CurveDB& curves = eng::CurveDB::get();
  paths.clear();
  curves.clear();
  paths.load_text(text, "paths.json", &error);
  curves.load_text(text, "curves.json", &error);
  const double positions[] = {-1, 0, 0.001, 0.25, 0.5, 0.999, 1, 2};
  volatile double sink = 0;
  for (int p = 0; p < paths.count(); ++p) {
    for (double pos : positions)
      sink = sink + eng::path_get_x(p, pos) + eng::path_get_y(p, pos) + eng::path_get_speed(p, pos);
    sink = sink + eng::path_get_length(p) + eng::path_get_point_x(p, eng::path_get_number(p) - 1);
  }
  for (int c = 0; curves.exists(c); ++c)
    for (const eng::CurveChannel& ch : curves.curve(c).channels)
      for (double pos : positions) sink = sink + eng::animcurve_channel_evaluate(&ch, pos);
  return 0;
}
