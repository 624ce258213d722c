#pragma once
// A round in a lab room for the stage-object tests: one or two players, the one under test placed
// on the floor, the other parked out of the way, and the frame stepped by hand.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "player/par_player.h"
#include "shell/game_globals.h"

class LabRound : public ::testing::Test {
 protected:
  LabRound(const char* room, double stand) : lab_room(room), stand_y(stand) {}

  void TearDown() override {
    eng::input().verbs().clear_scripted();
    eng::rt().reset();
  }

  // Who plays whom (0 the hero, 1 Durodod) in the next enter(), by slot.
  std::array<int, 2> characters{0, 1};

  // A fresh round with one or two players; returns the player of `slot`, the other parked far left.
  par_player& enter(int players = 1, int slot = 0, const char* room = nullptr) {
    global = game_globals{};
    global.players = players;
    global.player_character = characters;
    eng::input().verbs().set_players(players);
    eng::input().verbs().clear_scripted();
    eng::rt().enter_room_now(eng::RoomTable::get().require(room ? room : lab_room));
    step(2);
    par_player* me = nullptr;
    for (eng::Instance* i : eng::rt().list(eng::kind_id<par_player>())) {
      auto* p = static_cast<par_player*>(i);
      if (p->player == slot) me = p;
      else place(*p, 300, stand_y);
    }
    EXPECT_NE(me, nullptr);
    place(*me, 1000, stand_y);
    return *me;
  }
  static void place(par_player& p, double x, double y) {
    p.x = x;
    p.y = y;
    p.hspd = p.vspd = 0;
  }
  template <class T>
  static T* spawn(double x, double y) {
    return eng::rt().create_layer<T>(x, y, "Instances");
  }
  static void step(int n = 1) {
    for (int i = 0; i < n; ++i) eng::rt().step_frame();
  }

 private:
  const char* lab_room;
  double stand_y;
};
