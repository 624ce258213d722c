#pragma once
// A short wait before something falls into the room from above: 12 steps (30 for a barrel),
// then the item starts at room_top - 64 over the drop timer and falls to its landing line.
#include <string>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"

class droptimer : public eng::Instance {
 public:
  double timer = 12;
  std::string item;  // kind name; empty for nothing
  int ind = 0;       // the colour given to the item
  bool wings = false, fat = false, toggle_pause = false, chute = false;
  int mypath = -4;   // path id
  double path_pos = -4;
  eng::Handle landYobj;  // a platform to land on instead of the line at y
  std::string barrel_item;

  void on_step() override;
  static void expose(eng::FieldTable<droptimer>& f);

 private:
  bool first_step_ = true;
  void drop();
};
