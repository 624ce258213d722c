#pragma once
// Loads the game's audio groups at boot, then hands over; it waits at most 20 seconds.
#include <functional>
#include <set>
#include <vector>

#include "engine/core/instance.h"

class loading : public eng::Instance {
 public:
  std::vector<int> audio_groups_load;
  int assets_done = 0;
  int boot_timer = 0;
  std::function<void()> event_done = [] {};
  std::set<int> groups_done;  // each group counts once, however often it is reported

  static constexpr int kGiveUpSteps = 1200;

  void on_create() override;
  void on_alarm(int k) override;
  void on_step() override;
  void on_audio_group_loaded(int group) override;
  void on_draw() override {}

 private:
  void count(int group);
};
