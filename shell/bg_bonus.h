#pragma once
// The bonus rooms' starry night, with the drop shadows that lift the play field off it, and the
// shaft of the Wizard's tower that scrolls behind the final climb.
#include "engine/core/fields.h"
#include "shell/backgrounds.h"

class bg_bonus : public par_bg {
 public:
  int surf_shadows = -4;  // the room-sized surface the shadows are drawn into

  void on_create() override;
  void on_cleanup() override;
  static void expose(eng::FieldTable<bg_bonus>& f);

 private:
  void draw_bonus();
  void draw_shadows();
};

// The brick shaft, tiled over the view; it passes at half the camera's climb.
class bg_tower : public eng::Instance {
 public:
  double ymove = 0, ymove_last = 0;
  bool ready = false;
  int age = 0;

  void on_create() override;
  void on_begin_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<bg_tower>& f);
};
