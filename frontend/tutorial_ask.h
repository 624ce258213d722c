#pragma once
// The question before the campaign once side A has been beaten: play the tutorial again, or go
// straight to the first round.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/text_markup.h"
#include "shell/timers.h"

class tutorial_ask : public eng::Instance, public timer_slots {
 public:
  int selected = 0;  // 0 YES, 1 NO
  bool go = false;
  std::string my_room;
  double shake = 0;
  std::vector<text_line> question, yes, no;
  int shake_seed = 0;  // the selected answer's jitter changes with the step, not with the draw

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  static void expose(eng::FieldTable<tutorial_ask>& f);
};

// The room after the answer: the first tutorial room, or the side's first round.
std::string tutorial_ask_target(bool yes, bool bside);

void register_tutorial_ask_kinds();
