#include <gtest/gtest.h>

#include "probe_kinds.h"

TEST(Frame, PhasesRunInTheTableOrder) {
  probe::fresh_world();
  std::vector<std::string> seen;
  eng::rt().phase_probe = [&](eng::FramePhase p) { seen.push_back(eng::phase_name(p)); };
  eng::rt().step_frame();
  eng::rt().phase_probe = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"pre_frame", "async", "begin_step", "alarms", "step", "end_step",
                                            "animate", "draw", "draw_gui", "post_frame", "cleanup",
                                            "room_change"}));
}

TEST(Frame, EventsRunPerPhaseInCreationOrderAndDrawByDepth) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* deep = rt.create_depth<probe::child>(0, 0, 100);
  deep->tag = "deep";
  auto* front = rt.create_depth<probe::other>(0, 0, -50);
  front->tag = "front";
  auto* same = rt.create_depth<probe::child>(0, 0, 100);
  same->tag = "same";
  probe::journal().clear();
  rt.step_frame();
  EXPECT_EQ(probe::journal(), (std::vector<std::string>{
                                  "child#deep:begin_step", "other#front:begin_step", "child#same:begin_step",
                                  "child#deep:step", "other#front:step", "child#same:step",
                                  "child#deep:end_step", "other#front:end_step", "child#same:end_step",
                                  "child#deep:draw", "child#same:draw", "other#front:draw",
                                  "child#deep:draw_gui", "other#front:draw_gui", "child#same:draw_gui"}));
}

TEST(Frame, AsyncReportsReachEveryInstanceInTheNextFrame) {
  probe::fresh_world();
  struct listener : probe::base {
    std::vector<int> groups;
    void on_audio_group_loaded(int g) override { groups.push_back(g); }
  };
  static bool registered = false;
  if (!registered) {
    eng::KindRegistry::get().add<listener, probe::base>("listener");
    registered = true;
  }
  auto* l = eng::rt().create_depth<listener>(0, 0, 0);
  eng::rt().post_audio_group_loaded(2);
  eng::rt().post_audio_group_loaded(0);
  EXPECT_TRUE(l->groups.empty());
  eng::rt().step_frame();
  EXPECT_EQ(l->groups, (std::vector<int>{2, 0}));
}

TEST(Frame, GameEndRunsOnceForEveryInstanceAfterTheFrame) {
  probe::fresh_world();
  eng::rt().create_depth<probe::child>(0, 0, 0);
  eng::rt().end_game();
  EXPECT_FALSE(eng::rt().game_ended());
  eng::rt().step_frame();
  EXPECT_TRUE(eng::rt().game_ended());
  EXPECT_EQ(probe::journal().back(), "child#:game_end");
}
