#pragma once
// The barrel falls from the sky at 20 px a step and bursts at its landing line into shards,
// releasing what it holds: a shield bubble that hops out, or anything else the stage names
// (another barrel gets the same landing line and bursts there in turn).
#include <string>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/instance.h"

class barrel : public eng::Instance {
 public:
  double hspd = 0, vspd = 20;
  std::string myInst = "dynalife";  // the kind it releases; empty for nothing
  int mypath = -4;
  double path_pos = 0;
  double landY = -999;
  eng::Handle landYobj;

  void on_create() override;
  void on_step() override;
  static void expose(eng::FieldTable<barrel>& f);

 private:
  void release();
  void burst();
};
