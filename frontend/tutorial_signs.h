#pragma once
// The hint signs of the tutorial (`controls`) and the corner bars of a screen (`controls_popup`).
//
// A sign shows its placed sprite at its placed frame (`control`), and every 40 steps the frame's
// alternate: a sign sprite holds its pictures in its first half and, in the same order, their
// second pose in its second half. A sprite set in `special` is shown instead, at frame 0 or 1.
// Signs drift with 30 % of the camera's movement. Signs share a group number `ID`; the tutorial
// rooms' triggers fade groups in and out.
#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "shell/timers.h"

class controls : public eng::Instance, public timer_slots {
 public:
  int ID = -4;
  bool out = false;
  int control = 0;
  int special = -4;
  bool swap = false;
  double dist = 0.3;
  double image_alpha_override = 0.8;
  bool ready = false;
  int steps = 0;
  double shown_x = 0, shown_y = 0;  // where it stood as of this step (for traces; drawn from the live view)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_user(int n) override;
  void event_show();
  // The frame the sign shows now.
  int shown_frame() const;
  static void expose(eng::FieldTable<controls>& f);
};

class controls_popup : public eng::Instance {
 public:
  void on_create() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// The tutorial's triggers act on groups of signs.
void signs_show(int id);
void signs_hide(int id);
void signs_hide_except(int id);
void hide_every_sign();

void register_tutorial_sign_kinds();
