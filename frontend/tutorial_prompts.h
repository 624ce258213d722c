#pragma once
// What the tutorial says: the prompt at the top of the view (`tutorial_text`), the zones that
// choose which prompt shows (`tutorial_trigger`), and the pulsing spin button over the players
// (`prompt`). Which prompt of a room an object shows or selects is its `string_index`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/text_markup.h"
#include "shell/timers.h"

struct game_fonts;
// One of the fonts persistent holds, or the pixel font before it exists.
int game_font(int game_fonts::*which);

// The prompt of a tutorial room in the prompt markup, upper case; "No text set./" for a room or
// index without one.
std::string tutorial_prompt(std::string_view room, int string_index);

class tutorial_text : public eng::Instance, public timer_slots {
 public:
  int string_index = 0;
  std::string str = "No text set./";
  std::vector<text_line> text_draw;
  bool ready = false;
  bool in = false;  // shown
  int steps = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<tutorial_text>& f);
};

// While the first player stands in it, the prompts of its string_index show.
class tutorial_trigger : public eng::Instance {
 public:
  int string_index = 0;
  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<tutorial_trigger>& f) { f.add("string_index", &tutorial_trigger::string_index); }
};

class prompt : public eng::Instance {
 public:
  bool prompt_on = true;  // "prompt" to rooms: shown
  double prompt_alpha = 0;
  bool prompt_ind = false;
  int prompt_swap_delay_count = 10, prompt_swap_delay = 10;

  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<prompt>& f);
};

void register_tutorial_prompt_kinds();
