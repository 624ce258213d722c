#include "shell/loading.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"

void loading::on_create() {
  assets_done = 0;
  boot_timer = 0;
  alarm[0] = 1;
}

void loading::on_alarm(int k) {
  if (k != 0) return;
  for (int group : audio_groups_load) {
    // A group already in memory (loaded before boot) will not report again: count it now.
    if (eng::audio().group_loaded(group))
      count(group);
    else
      eng::audio().load_group(group);
  }
}

void loading::on_step() {
  ++boot_timer;
  if (assets_done == static_cast<int>(audio_groups_load.size()) || boot_timer >= kGiveUpSteps) {
    if (event_done) event_done();
    eng::rt().destroy(this);
  }
}

void loading::on_audio_group_loaded(int group) { count(group); }

// A group loaded before boot is counted at once and may still report later: count it once.
void loading::count(int group) {
  for (int g : audio_groups_load)
    if (g == group && groups_done.insert(group).second) ++assets_done;
}
