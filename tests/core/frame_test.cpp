/*
 * Steps a small world of probe instances and compares what ran with exact lists, which fixes the
 * order of work inside a frame. Each test begins with probe::fresh_world(). The probe kinds write
 * entries such as child#deep:step, made of kind, tag and event, into a shared journal. Tests that
 * look at one frame clear the journal after creating their instances, so that entries from the
 * setup stay out of the comparison.
 */
#include <gtest/gtest.h>

#include "probe_kinds.h"

TEST(Frame, PhasesRunInTheTableOrder) {
  probe::fresh_world();
  std::vector<std::string> seen;
  eng::rt().phase_probe = [&](eng::FramePhase p) { seen.push_back(eng::phase_name(p)); };
  eng::rt().step_frame();
  // The hook holds a reference to the local list, so it must be gone before the test returns and
  // another test steps a frame.
  eng::rt().phase_probe = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"pre_frame", "async", "begin_step", "alarms", "step", "end_step",
                                            "animate", "draw", "draw_gui", "post_frame", "cleanup",
                                            "room_change"}));
}

// Depths 100, -50 and 100 are created in that order. Only draw sorts by depth, highest first, with
// equal depths in creation order; draw_gui goes back to creation order.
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

// What the renderer hangs on an instance layer (its particle systems) is drawn with the layer,
// over the layer's own instances and under the layers in front.
TEST(Frame, AnInstanceLayerIsDrawnAfterItsInstances) {
  probe::fresh_world();
  auto& rt = eng::rt();
  const int back = rt.layer_create(50, "Back");
  const int over = rt.layer_create(-10, "Over");
  rt.layer_create(-20, "Front");
  // The instance on the nearer layer is created first, so creation order alone would give the
  // wrong drawing order. The Front layer stays empty and must still be reported.
  auto* on_over = static_cast<probe::child*>(rt.create(eng::kind_id<probe::child>(), 0, 0, over));
  on_over->tag = "over";
  auto* on_back = static_cast<probe::child*>(rt.create(eng::kind_id<probe::child>(), 0, 0, back));
  on_back->tag = "back";
  rt.render.draw_layer = [](const eng::Layer& l) { probe::journal().push_back("layer:" + l.name); };
  probe::journal().clear();
  rt.step_frame();
  rt.render.draw_layer = nullptr;
  std::vector<std::string> drawn;
  // Only entries ending in ":draw" pass, which leaves out draw_gui as well as the step events.
  for (const std::string& e : probe::journal())
    if (e.rfind("layer:", 0) == 0 || e.ends_with(":draw")) drawn.push_back(e);
  EXPECT_EQ(drawn, (std::vector<std::string>{"child#back:draw", "layer:Back", "child#over:draw", "layer:Over",
                                             "layer:Front"}));
}

TEST(Frame, AsyncReportsReachEveryInstanceInTheNextFrame) {
  probe::fresh_world();
  struct listener : probe::base {
    std::vector<int> groups;
    void on_audio_group_loaded(int g) override { groups.push_back(g); }
  };
  // Kinds outlive a fresh world, so the flag keeps a repeated run in the same process from adding
  // listener twice.
  static bool registered = false;
  if (!registered) {
    eng::KindRegistry::get().add<listener, probe::base>("listener");
    registered = true;
  }
  auto* l = eng::rt().create_depth<listener>(0, 0, 0);
  eng::rt().post_audio_group_loaded(2);
  eng::rt().post_audio_group_loaded(0);
  // Posting only queues a report; the next frame delivers both in the order posted, 2 before 0.
  EXPECT_TRUE(l->groups.empty());
  eng::rt().step_frame();
  EXPECT_EQ(l->groups, (std::vector<int>{2, 0}));
}

TEST(Frame, GameEndRunsOnceForEveryInstanceAfterTheFrame) {
  probe::fresh_world();
  eng::rt().create_depth<probe::child>(0, 0, 0);
  // This is only a request: the game still counts as running until the next step has finished, and
  // game_end is the last entry in the journal.
  eng::rt().end_game();
  EXPECT_FALSE(eng::rt().game_ended());
  eng::rt().step_frame();
  EXPECT_TRUE(eng::rt().game_ended());
  EXPECT_EQ(probe::journal().back(), "child#:game_end");
}
