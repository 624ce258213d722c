#pragma once
// The two-player join: each player presses a button on the device he will play with (the
// keyboard or a pad), then the pause closes and the second player drops into the room. Player 1
// may back out with back or spin while the join is still waiting.
#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "frontend/multiplayer_join.h"

// The choosing's `player`, `state` and `fade` are the screen's own fields.
class multiplayer : public eng::Instance, public join_state {
 public:
  uint64_t opened_frame = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

  static void expose(eng::FieldTable<multiplayer>& f);

 private:
  void assign_source(int slot);
  void bind_second_keys();
  void finish();
  void cancel();
};

void register_multiplayer_kinds();
