#pragma once
// New York behind the city rounds: sky, clouds, three skylines fading into the haze, billboards
// and mist; on side B the same city at sunset, with the Wizard's pictures on the dome of the
// skyline. `fog` drifts along the bottom of the room in front of the play field.
#include <array>

#include "engine/core/fields.h"
#include "shell/backgrounds.h"
#include "shell/timers.h"

class bg_city : public par_bg {
 public:
  double clouds_x = 0;
  std::array<double, 2> fog_x{0, -720};

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<bg_city>& f);

 private:
  void draw_city();
};

class bg_sunset : public par_bg, public timer_slots {
 public:
  double clouds_x = 0;
  int timer_dome = -1;  // slot of the dome's phase timer

  void on_create() override;
  void on_step() override;
  void on_room_end() override;
  static void expose(eng::FieldTable<bg_sunset>& f);
  // The dome's phase ends: it shows its next picture, or hides.
  void dome_flip();

 private:
  void draw_sunset();
};

// The sunset's warm cast over everything drawn behind the "GUI" layer.
class bg_sunset_tint : public eng::Instance {
 public:
  int colour = 0;  // multiplied into what lies beneath

  void on_draw() override;
};

class fog : public eng::Instance {
 public:
  std::array<double, 2> xmove{0, 0};
  std::array<double, 2> ypos{0, 0};
  double yoff = 0;

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<fog>& f);
};

// The Wizard-event rooms show his own pictures on the dome.
bool is_wizard_event_room(int room);
// A fresh dome: hidden, the first picture 300 frames away, a new order of the Wizard's pictures.
void dome_reset();
