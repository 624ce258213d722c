// Triggers and the win marker against real players standing on the lab floor: which zone type
// fires for an overlap and for standing on the zone's top edge, for either player.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "player/par_player.h"
#include "round/controller.h"
#include "round/freeze.h"
#include "round/round_clear.h"
#include "round/trigger.h"
#include "shell/game_globals.h"
#include "shell/kinds.h"
#include "tests/player/lab_round.h"
#include "tests/player/player_world.h"

#include "tests/player/freeze_clock.h"

namespace {

constexpr double kStand = 959;  // feet on the lab's floor (its top is y 960)

// The lab's first instance: a controller that only counts the freeze down; its timer slots are
// there, idle, for the win to set.
class hazard_clock : public freeze_clock {
 public:
  void on_create() override {
    for (int i = 0; i <= timer_clear; ++i) timer_add([] {});
  }
};

class Zones : public LabRound {
 protected:
  Zones() : LabRound("rm_hazard_lab", kStand) {}
  void SetUp() override {
    static bool once = false;
    if (!once) {
      once = true;
      register_game_kinds();
      eng::KindRegistry::get().add<hazard_clock, controller>("hazard_clock");
      eng::KindRegistry::get().finalize();
      std::string why;
      ASSERT_TRUE(load_player_test_world({{"rm_hazard_lab", "../../hazards/rooms/rm_hazard_lab.json"}}, &why)) << why;
    }
    eng::rt().draw_enabled = false;
  }
};

enum Pose { overlapping, on_top, away };

// A 64 x 64 zone placed on the player as the pose asks: over his body, just under his feet (inside
// the floor), or off to the side.
template <class Zone>
Zone* zone_for(const par_player& p, Pose pose) {
  const double x = p.x - 32;
  if (pose == overlapping) return eng::rt().create_layer<Zone>(x, p.y - 63, "Instances");
  if (pose == on_top) return eng::rt().create_layer<Zone>(x, p.y + 1, "Instances");
  return eng::rt().create_layer<Zone>(x + 400, p.y - 63, "Instances");
}

TEST_F(Zones, ATriggerFiresOnceByItsTypeForEitherPlayer) {
  struct Case {
    int type;
    Pose pose;
    bool fires;
  };
  const Case cases[] = {
      {0, overlapping, true}, {0, on_top, false}, {0, away, false},
      {1, overlapping, true}, {1, on_top, true},  {1, away, false},
  };
  for (int slot : {0, 1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE("player " + std::to_string(slot + 1) + " type " + std::to_string(k.type) + " pose " +
                   std::to_string(k.pose));
      par_player& p = enter(2, slot);
      step();
      ASSERT_EQ(p.y, kStand) << "the player stands on the floor";
      trigger* t = zone_for<trigger>(p, k.pose);
      t->type = k.type;
      int calls = 0;
      t->event_trigger = [&calls] { ++calls; };
      step(3);
      EXPECT_EQ(calls, k.fires ? 1 : 0);
      EXPECT_EQ(t->triggered, k.fires);
      // Stepping off and back on does nothing more.
      const double home = p.x;
      p.x += 600;
      step();
      p.x = home;
      step(2);
      EXPECT_EQ(calls, k.fires ? 1 : 0);
    }
  }
}

TEST_F(Zones, ATriggerWithoutACallbackStillArmsOff) {
  par_player& p = enter();
  trigger* t = zone_for<trigger>(p, overlapping);
  step();
  EXPECT_TRUE(t->triggered);
}

TEST_F(Zones, TheWinMarkerWinsForEitherPlayerInsideItOnlyAndOnlyOnce) {
  struct Case {
    Pose pose;
    bool wins;
  };
  const Case cases[] = {{overlapping, true}, {on_top, false}, {away, false}};
  for (int slot : {0, 1}) {
    for (const Case& k : cases) {
      SCOPED_TRACE("player " + std::to_string(slot + 1) + " pose " + std::to_string(k.pose));
      par_player& p = enter(2, slot);
      step();
      zone_for<winstage>(p, k.pose);
      controller* c = eng::rt().first<controller>();
      ASSERT_NE(c, nullptr);
      step(4);
      EXPECT_EQ(c->win, k.wins);
      EXPECT_EQ(eng::rt().count<round_clear>(), k.wins ? 1 : 0) << "one banner however long he stays";
    }
  }
}

}  // namespace
