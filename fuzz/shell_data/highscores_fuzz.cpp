// Any bytes as highscores.json: the table has at least ten rows, highest first, with initials the
// font can draw, and writing it gives back the same table.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_data/scratch_area.h"
#include "shell/highscores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::FileArea& area = scratch_area();
  scratch_put(highscore_file_name(false), data, size);
  const highscore_table t = get_highscore(area, false);
  if (t.size() < highscore_rows_shown) std::abort();
  for (size_t i = 0; i < t.size(); ++i) {
    if (!std::isfinite(t[i].dollars) || (i > 0 && t[i - 1].dollars < t[i].dollars)) std::abort();
    if (t[i].initials.size() > 3 || highscore_initials_shown(t[i].initials) != t[i].initials) std::abort();
  }
  if (!highscores_write(area, false, t) || !(get_highscore(area, false) == t)) std::abort();
  scratch_clear();
  return 0;
}
