// Any bytes as save.json: the loader never fails, a file it cannot use is moved aside rather than
// left to be overwritten, and the record it gives is written and read back unchanged.
#include <cstdint>
#include <cstdlib>

#include "fuzz/shell_data/scratch_area.h"
#include "shell/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::FileArea& area = scratch_area();
  scratch_put(save_file_name, data, size);
  const save_data s = save_load(area);
  if (!area.exists(save_file_name) && !area.exists("save.json.bad")) std::abort();
  if (!save_write(area, s)) std::abort();
  if (!(save_load(area) == s)) std::abort();
  scratch_clear();
  return 0;
}
