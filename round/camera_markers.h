#pragma once
// Markers that rooms place for the camera: zones that hold an axis, and the top of the final climb.
#include "engine/core/fields.h"
#include "engine/core/instance.h"

// While player 1 stands inside, the camera keeps the held axis where it is: vertical_only keeps
// x still, horizontal_only keeps y still.
class nocam : public eng::Instance {
 public:
  bool vertical_only = false, horizontal_only = false;
  void on_create() override;
  static void expose(eng::FieldTable<nocam>& f) {
    f.add("vertical_only", &nocam::vertical_only).add("horizontal_only", &nocam::horizontal_only);
  }
};

// The top of the final climb: player 1 shot through it from a cannon makes the camera follow the
// shot, and its y + 64 becomes the camera's top limit.
class cam_final_maxY : public eng::Instance {
 public:
  bool touched = false;
  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<cam_final_maxY>& f) { f.add("touched", &cam_final_maxY::touched); }
};
