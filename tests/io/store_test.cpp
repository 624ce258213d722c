#include "engine/steam/store.h"

#include <gtest/gtest.h>

namespace {

TEST(Store, AbsentStoreIsHarmless) {
  eng::Store& s = eng::store();
  EXPECT_FALSE(s.present());
  // Every call the game makes on an absent store must be safe, repeatedly and after shutdown.
  for (int i = 0; i < 3; ++i) {
    s.pump();
    EXPECT_FALSE(s.set_achievement("DIE"));
    EXPECT_FALSE(s.set_achievement(""));
  }
  s.shutdown();
  s.shutdown();
  s.pump();
  EXPECT_FALSE(s.set_achievement("KRAX_RIVOLD"));
  EXPECT_FALSE(s.present());
  EXPECT_EQ(&s, &eng::store());
}

}  // namespace
