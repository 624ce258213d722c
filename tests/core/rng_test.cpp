/*
 * Checks that eng::Rng repeats a sequence from its seed and keeps its draws within the stated
 * bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/rng.h"

TEST(Rng, TheSameSeedGivesTheSameSequenceAndLockedSeedsIgnoreRandomize) {
  eng::Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto va = a.next_u64();
    EXPECT_EQ(va, b.next_u64());
    differs |= va != c.next_u64();
  }
  EXPECT_TRUE(differs);
  eng::Rng locked(7);
  locked.lock_seed(true);
  locked.randomize();
  eng::Rng fresh(7);
  // randomize() must leave the locked generator at the start of seed 7's sequence.
  EXPECT_EQ(locked.next_u64(), fresh.next_u64());
}

TEST(Rng, RangesAreInclusiveForIntegersAndHalfOpenForReals) {
  eng::Rng r(1);
  std::set<int64_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int64_t v = r.irandom_range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
    const double d = r.random_range(3, 4);
    ASSERT_GE(d, 3);
    ASSERT_LT(d, 4);
  }
  // Over 2000 draws, all five values from -2 to 2 must turn up, both ends included.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.irandom(0), 0);
  std::vector<int> v{1, 2, 3, 4, 5, 6};
  r.shuffle(v);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
