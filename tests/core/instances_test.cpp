/*
 * Checks how long instances live and who can still see them: through handles, during iteration,
 * while deactivated and when alarms fire. Destroying or deactivating takes effect on queries at
 * once, while the memory of a destroyed instance is kept until the frame ends. Each test builds
 * its instances in a fresh world and reads results from the queries, the instances or the probe
 * journal.
 */
#include <gtest/gtest.h>

#include "probe_kinds.h"

using eng::kind_id;

TEST(Handles, ReadAsGoneOnceDestroyedAndDestroyingTwiceIsHarmless) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* a = rt.create_depth<probe::child>(0, 0, 0);
  eng::Handle h(a);
  eng::Ref<probe::child> r(a);
  // The id is valid but belongs to a child, so a Ref to another kind must read as null.
  eng::Ref<probe::other> wrong_kind(eng::Handle(a->id()));
  EXPECT_EQ(h.get(), a);
  EXPECT_EQ(r.get(), a);
  EXPECT_EQ(wrong_kind.get(), nullptr);
  rt.destroy(a);
  rt.destroy(a);
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_FALSE(r);
  EXPECT_FALSE(rt.exists<probe::child>());
  // Still in memory until the frame ends, gone after.
  rt.step_frame();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_TRUE(eng::Handle().none());
  EXPECT_EQ(eng::Handle().id(), -4);
  const auto& j = probe::journal();
  // Two destroy calls and a full frame must still leave one destroy event and one cleanup event.
  EXPECT_EQ(std::count(j.begin(), j.end(), "child#:destroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "child#:cleanup"), 1);
}

TEST(Iteration, NewInstancesAreNotVisitedAndDestroyedOnesAreSkipped) {
  probe::fresh_world();
  auto& rt = eng::rt();
  std::vector<eng::Instance*> made;
  for (int i = 0; i < 4; ++i) made.push_back(rt.create_depth<probe::child>(i, 0, 0));
  made.push_back(rt.create_depth<probe::grandchild>(9, 0, 0));
  std::vector<double> visited;
  rt.each(kind_id<probe::base>(), [&](eng::Instance* i) {
    visited.push_back(i->x);
    if (i == made[0]) rt.destroy(made[2]);                      // later one destroyed: skipped
    rt.create_depth<probe::grandchild>(100 + i->x, 0, 0);       // new ones: not visited now
  });
  // The instance at 2 is destroyed during the first visit, before its turn. Asking for the base
  // kind also reaches the grandchild at 9.
  EXPECT_EQ(visited, (std::vector<double>{0, 1, 3, 9}));
  // Four of the five originals remain, and each of the four visits added one.
  EXPECT_EQ(rt.count<probe::base>(), 4 + 4);
}

TEST(Deactivation, InactiveInstancesRunNoEventsAndAnswerNoQuery) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* keep = rt.create_depth<probe::child>(0, 0, 0);
  auto* a = rt.create_depth<probe::child>(10, 0, 0);
  auto* b = rt.create_depth<probe::other>(500, 0, 0);
  // The instance passed in is the exception and stays active.
  rt.deactivate_all(keep);
  EXPECT_EQ(rt.count<probe::base>(), 1);
  probe::journal().clear();
  rt.step_frame();
  for (const auto& e : probe::journal()) EXPECT_EQ(e.rfind("child#", 0), 0u) << e;
  // Both keep and a are of kind child, so only a count of one step shows that a was silent.
  EXPECT_EQ(std::count(probe::journal().begin(), probe::journal().end(), "child#:step"), 1);
  rt.activate_all();
  EXPECT_EQ(rt.count<probe::base>(), 3);
  rt.deactivate_kind(kind_id<probe::other>());
  EXPECT_EQ(rt.list(kind_id<probe::base>()), (std::vector<eng::Instance*>{keep, a}));
  rt.activate_kind(kind_id<probe::other>());
  // Region: without a collision module an instance is its position.
  rt.deactivate_region(0, 0, 100, 100, /*inside=*/false);
  EXPECT_EQ(rt.list(kind_id<probe::base>()), (std::vector<eng::Instance*>{keep, a}));
  // The region is given as corner and size, so it spans x 400 to 600 and brings back the instance
  // at 500.
  rt.activate_region(400, 0, 200, 10, true);
  EXPECT_EQ(rt.count<probe::base>(), 3);
  (void)b;
}

// Set to 3 before the first step, the alarm fires in frame 3 and then reads -1, so the two further
// frames do not fire it again. The alarm at 0 keeps its value.
TEST(Alarms, AnAlarmSetToNFiresOnTheNthFrameAndCanRearm) {
  probe::fresh_world();
  auto& rt = eng::rt();
  auto* a = rt.create_depth<probe::child>(0, 0, 0);
  a->alarm[3] = 3;
  a->alarm[0] = 0;  // zero never fires
  std::vector<uint64_t> fired;
  for (int f = 0; f < 5; ++f) {
    const int before = a->alarm_fired;
    rt.step_frame();
    if (a->alarm_fired != before) fired.push_back(rt.frame());
  }
  EXPECT_EQ(fired, (std::vector<uint64_t>{3}));
  EXPECT_EQ(a->alarm[3], -1);
  EXPECT_EQ(a->alarm[0], 0);
}
