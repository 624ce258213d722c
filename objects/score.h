#pragma once
// Money: paying into the run's dollars and the shield meter, the floating money popup, and the
// HUD counter that counts the shown amount up toward the real one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class controller;

// Pays `amount`: nothing in the tutorial rooms except the last, which fills only the meter.
void score_add(double amount);
// The same rule for a named room (what score_add applies to the current one).
void score_add_in_room(std::string_view room, double amount);

// A money popup at (x, y) on "GUI"; with `add` it also pays. font -4: the dollars font.
class score;
score* score_spawn(double x, double y, double amount, int font = -4, bool add = true);

// "$2", "$0.05", "$12.50": whole amounts without decimals, others with two.
std::string score_text(double amount);

class score : public eng::Instance, public timer_slots {
 public:
  struct letter {
    std::string ch;
    double scale = 0.5, percent = 0, wait = 0, yoff = 10, alpha = 1, alphaTotal = 1;
    bool ready = false;
  };
  double amount = 0;
  int drawfont = -4;
  double vspd = -5;
  bool fadeOut = false, set = false;
  std::vector<letter> letters;
  std::string text;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<score>& f);

 private:
  void set_up_letters();
  void sparkle();
};

// The HUD counter's speed for the gap between the real and the shown amount; it never counts down.
double dollars_counter_speed(double dollars, double shown);
// 12.5 -> "0012.50".
std::string dollars_counter_text(double amount);
// One GUI draw of the counter, run as the controller (also by the pause screen).
void draw_dollars(controller& c);
