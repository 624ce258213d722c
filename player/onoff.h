#pragma once
// The on/off switch: bumping the switch block from below steps the room-wide state
// (global.onoff) through onoff_min..onoff_max, and every on/off block and spring is present
// (solid, or able to launch) only in its own state. A block that appears around a mover lets the
// mover out instead of trapping it.
#include "player/blocks.h"
#include "player/springs.h"

// Presence of an on/off piece: its state, the pop of its drawing when it switches.
struct onoff_piece {
  int my_onoff = 0;
  int state = 0;  // 1 present, 0 absent
  double scale = 1;
  bool set = false;
  // Every frame: the mask, alpha and pop follow the state; with hand_off, a piece that has just
  // appeared is passed through by every mover inside it until that mover has left it.
  void switch_onoff(eng::Instance& self, int mask_when_on, bool hand_off);
  bool present() const;
};

// The switch block: bumped, it rings and steps the state.
class onoff_block : public par_block {
 public:
  void on_create() override;
  void on_step() override;
};

class onoff_orange : public solid, public onoff_piece {
 public:
  void on_create() override;
  void on_begin_step() override;
  void on_end_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<onoff_orange>& f);
};
class onoff_cyan : public onoff_orange {
 public:
  void on_create() override;
};
class onoff_purple : public onoff_orange {
 public:
  void on_create() override;
};

// A spring of one state: the frame it is placed with names the state.
class onoff_spring : public spring, public onoff_piece {
 public:
  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_draw() override;
};

// Steps the room-wide state once, as a bump of the switch does.
void onoff_advance();
