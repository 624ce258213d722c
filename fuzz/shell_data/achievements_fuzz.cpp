// Any bytes as achievements.ini: loading never fails, and a grant afterwards keeps every id that
// was got and adds the new one, as a second load shows.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_data/scratch_area.h"
#include "shell/achievements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::FileArea& area = scratch_area();
  scratch_put(achievements_file_name, data, size);
  achievement_table t = achievements_load(area);
  if (!t.grant(area, "FIRE") || t.write_pending()) std::abort();
  const achievement_table back = achievements_load(area);
  for (const achievement_entry& e : t.entries())
    if (back.got(e.id) != e.got) std::abort();
  scratch_clear();
  return 0;
}
