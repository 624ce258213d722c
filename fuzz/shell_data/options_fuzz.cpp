// Any bytes as options.ini: every setting comes out in its range, and what was read is what a
// write and a second read give back.
#include <cstdint>
#include <cstdlib>

#include "engine/input/keycodes.h"
#include "fuzz/shell_data/scratch_area.h"
#include "shell/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const eng::FileArea& area = scratch_area();
  scratch_put(options_file_name, data, size);
  const game_options o = options_load(area);
  const bool in_range = o.resolution >= 0 && o.resolution <= 4 && o.deadzone >= 0 && o.deadzone <= 2 &&
                        o.master_vol >= 0 && o.master_vol <= 1 && o.bgm_vol >= 0 && o.bgm_vol <= 1 &&
                        o.sfx_vol >= 0 && o.sfx_vol <= 1;
  if (!in_range) std::abort();
  for (int slot = 0; slot < player_slot_count; ++slot)
    for (int v = 0; v < keyboard_verb_count; ++v)
      if (!eng::vk_has_key(o.key(v, slot))) std::abort();

  if (!options_write(area, o,
                     {option_key::resolution, option_key::fullscreen, option_key::colorblind, option_key::vsync,
                      option_key::deadzone, option_key::master, option_key::bgm, option_key::sfx,
                      option_key::voice_clips, option_key::keyboard}))
    std::abort();
  game_options back = options_load(area);
  back.first = o.first;  // not written back as read: it is read once
  if (!(back == o)) std::abort();
  scratch_clear();
  return 0;
}
