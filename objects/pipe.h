#pragma once
// Pipes and their glass boxes. A pipe takes every tossed thing of its colour (and rainbows), pays
// for it by the chain rule, and keeps a drawing of each ZOK it took bouncing in its box.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "player/terrain.h"
#include "shell/timers.h"

class fx_combo;

// A ZOK drawing in a pipe's box, in room coordinates.
struct pipe_zok {
  double x = 0, y = 0, hspd = 0, vspd = 0;
};

inline constexpr size_t kPipeDrawingsMax = 12;
inline constexpr int kComboWindow = 8;

class pipe : public par_ground, public timer_slots, public animated {
 public:
  int col = 0;
  std::vector<pipe_zok> zoks;
  int zok_spr = -4;
  double zoks_index = 0;
  // ---- the chain
  int combo = 0, combo_timer = 0;
  double comboScore = 0, bonus_score = 0;
  int player = 0;
  eng::Handle lastCombo, myScoreFX;
  int lastComboSnd = -4;
  // ---- firing at the tower
  bool fire = false;
  int shots = 0;
  // ---- the box
  eng::Handle myBox;
  double boxX = 0, boxY = 0;
  bool wings = false;
  double wings_yoff = 0;

  void on_create() override;
  void on_alarm(int k) override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
  void on_user(int n) override;

  // Run by an entering thing after it added its worth to bonus_score and set `player`.
  void event_pipe_score();
  void event_pipe_fire();
  // Keeps a drawing of an entering ZOK; at most 12, a full box replaces the twelfth.
  void store_drawing(double zx, double zy);
  // Reads the box position again after the box moved.
  void box_moved();

  static void expose(eng::FieldTable<class pipe>& f);

 protected:
  virtual int fixed_col() const { return -1; }

 private:
  void set_up_box();
  void move_drawings();
  void carry_riders(double dx);
  void draw_box();
  bool funnel_set_ = false;
};
class pipe_cyan : public pipe {
 protected:
  int fixed_col() const override { return 1; }
};
class pipe_purple : public pipe {
 protected:
  int fixed_col() const override { return 2; }
};

class pipebox : public eng::Instance, public animated {
 public:
  int col = 0;
  eng::Handle pipe_bg;
  bool wings = false;
  double wing_ind = 0, wings_sin = 0, time = 0;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override {}  // its pipe draws it
  void on_cleanup() override;
  // Drawn by its pipe, as if it stood at (dx, dy).
  void draw_at(double dx, double dy);
  static void expose(eng::FieldTable<pipebox>& f);
};
class pipebox_cyan : public pipebox {};
class pipebox_orange : public pipebox {};

class pipe_bg : public eng::Instance {
 public:
  void on_draw() override;
};

// The swap ZOK's trick: every pipe moves to the place of the next colour's pipe (the last to the
// first's); what flies toward the entered pipe, its drawings and its combo popups follow it.
void pipes_rotate_places(class pipe& entered);
