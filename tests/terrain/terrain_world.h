#pragma once
// The players on the flat fixture room (floor top at y 960, a gap from x 1920 to 2560), with
// terrain pieces placed at run time: what each terrain test starts from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "player/par_player.h"
#include "player/terrain.h"
#include "round/controller.h"

namespace terrain_fixture {

constexpr double kFloorTop = 960;
constexpr double kStandY = 959;

// The round's controller without the round: it only holds the landing registry here.
class quiet_controller : public controller {
 public:
  void on_create() override {}
  void on_alarm(int) override {}
  void on_step() override {}
  void on_end_step() override {}
  void on_draw() override {}
  void on_draw_gui() override {}
  void on_room_end() override {}
  void on_cleanup() override {}
};

class Terrain : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the room with `players` players of the character; returns player one (player two is
  // player(1)).
  par_player& enter(int players = 1, int character = 0);
  static par_player* player(int slot);
  static void place(par_player& p, double x, double y);
  static void hold(int slot, std::vector<std::string> verbs) { eng::input().verbs().hold_scripted(slot, verbs); }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }
  static void tap(int slot, std::vector<std::string> verbs) {
    hold(slot, std::move(verbs));
    step();
    hold(slot, {});
  }

  // A piece covering cells from (x, y), xs by ys cells.
  template <class T>
  static T* piece(double x, double y, double xs = 1, double ys = 1) {
    T* t = eng::rt().create_layer<T>(x, y, "Instances");
    t->image_xscale = xs;
    t->image_yscale = ys;
    return t;
  }
  quiet_controller* round = nullptr;
};

// The highest point above `floor_y` that p reaches while stepping until he stands again.
double peak_until_landing(par_player& p, double floor_y, int limit = 300);

}  // namespace terrain_fixture
