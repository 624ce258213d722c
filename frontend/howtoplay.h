#pragma once
// The how-to-play picture: one still over its host (the options screen or the title's extras),
// closed by the first player's back or spin.
#include "engine/core/instance.h"

class howtoplay : public eng::Instance {
 public:
  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  // Drawn by the host in its menu's place.
  void event_menu_draw();
  void on_user(int n) override;  // 1: the menu-draw slot
};

// Opens the picture over a host (the options screen, the title's extras menu), which sets its own
// deac; the picture clears it when it closes.
howtoplay* howtoplay_open(double depth);

void register_howtoplay_kinds();
