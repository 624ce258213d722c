#pragma once
// Stand-ins for rooms of the route into play whose screens are still to come (the opening scene,
// the tutorial question, the tutorial rounds, the results): each passes straight on to where the
// finished screen would lead, so a new game reaches its first round today.
#include <string>

#include "engine/core/instance.h"

struct game_globals;

class pass_room : public eng::Instance {
 public:
  bool left = false;
  void on_step() override;
  void on_draw() override {}
};

// Where the stand-in for `room` leads; rm_title for a room it does not know.
std::string pass_room_target(const game_globals& g, const std::string& room);

void register_pass_room_kinds();
