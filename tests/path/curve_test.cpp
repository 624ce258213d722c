/*
 * Checks animation curves at two levels: single channels built by hand, and whole curve files that
 * go through the loader into CurveDB. The database is one shared object that keeps its curves
 * between tests, so the tests that load valid data clear it first, then load, find a curve's id by
 * name and evaluate a channel through that id. The last test samples the game's own curve file and
 * checks the shape of each channel it names, not exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/path/curve.h"

using eng::CurveChannel;
using eng::CurveDB;

TEST(Curves, LinearChannelsJoinTheirPointsAndHoldTheirEnds) {
  CurveChannel c;
  c.points = {{0, 0}, {0.5, 1}, {1, 0.5}};
  // Inputs between points are interpolated: 0.75 lies half-way from (0.5, 1) to (1, 0.5), giving
  // 0.75. Inputs outside 0..1 take the nearest end's value, so -1 gives 0 and 2 gives 0.5.
  struct {
    double t, v;
  } cases[] = {{0, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.75}, {1, 0.5}, {-1, 0}, {2, 0.5}};
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(c.evaluate(k.t), k.v) << k.t;
}

TEST(Curves, SmoothChannelsPassThroughTheirPointsWithoutCorners) {
  CurveChannel c;
  c.smooth = true;
  c.points = {{0, 0}, {0.25, 0.1}, {0.5, 0.5}, {0.75, 0.9}, {1, 1}};
  for (const auto& [t, v] : c.points) EXPECT_NEAR(c.evaluate(t), v, 1e-12);
  // The two samples are 2e-7 apart, so a jump at the point would exceed the tolerance.
  EXPECT_NEAR(c.evaluate(0.5 - 1e-7), c.evaluate(0.5 + 1e-7), 1e-6);
  // The slope at a point is the same from both sides.
  const double h = 1e-5;
  const double left = (c.evaluate(0.5) - c.evaluate(0.5 - h)) / h, right = (c.evaluate(0.5 + h) - c.evaluate(0.5)) / h;
  EXPECT_NEAR(left, right, 1e-3);
  // Symmetric points give a symmetric curve.
  EXPECT_NEAR(c.evaluate(0.3) + c.evaluate(0.7), 1, 1e-12);
  EXPECT_GT(c.evaluate(0.6), c.evaluate(0.5));
}

TEST(Curves, TheLoaderSortsPointsAndNamesTheFileInComplaints) {
  CurveDB::get().clear();
  std::string err;
  // The points are listed from 1 down to 0, so the 0.25 read back below depends on the loader
  // sorting them.
  ASSERT_TRUE(CurveDB::get().load_text(
      R"({"curves": [{"name": "c", "channels": [{"name": "up", "type": "linear", "points": [[1, 1], [0, 0]]}]}]})",
      "curves.json", &err))
      << err;
  EXPECT_DOUBLE_EQ(eng::curve_evaluate(eng::curve_find("c"), "up", 0.25), 0.25);
  // A missing channel or curve is a straight ramp, so eased motions still arrive.
  EXPECT_DOUBLE_EQ(eng::curve_evaluate(eng::curve_find("c"), "nope", 0.3), 0.3);
  // The fallback ramp is clamped too: 1.7 gives 1, not 1.7.
  EXPECT_DOUBLE_EQ(eng::curve_evaluate(-4, "up", 1.7), 1);
  struct {
    const char* text;
    const char* complaint;
  } bad[] = {
      {"{", "not valid JSON"},
      {R"({"curves": 3})", "\"curves\" list"},
      {R"({"curves": [{"name": "c", "channels": [{"name": "a", "points": [[0]]}]}]})", "curve 0 (c) channel a: point 0"},
      {R"({"curves": [{"name": "c", "channels": [{"name": "a", "type": "wavy", "points": [[0, 0]]}]}]})", "type"},
      {R"({"curves": [{"name": "c", "channels": [{"points": []}]}]})", "a channel has no name"},
  };
  for (const auto& c : bad) {
    std::string e;
    EXPECT_FALSE(CurveDB::get().load_text(c.text, "data/curves.json", &e)) << c.text;
    EXPECT_NE(e.find("data/curves.json: "), std::string::npos) << e;
    EXPECT_NE(e.find(c.complaint), std::string::npos) << e;
  }
  EXPECT_FALSE(CurveDB::get().load("/nonexistent/curves.json", &err));
  EXPECT_NE(err.find("/nonexistent/curves.json"), std::string::npos);
}

// The curves the game ships: ids in file order, every channel from 0 to 1 with its own shape.
TEST(Curves, TheGamesCurvesHaveTheirShapes) {
  CurveDB::get().clear();
  std::string err;
  ASSERT_TRUE(CurveDB::get().load(std::string(GAME_TEST_SOURCE_DIR) + "/assets/data/curves.json", &err)) << err;
  // Ids count up from 0 only because the database was cleared before this load.
  EXPECT_EQ(eng::curve_find("curve_ease"), 0);
  EXPECT_EQ(eng::curve_find("curve_score"), 1);
  EXPECT_EQ(eng::curve_find("curve_elastic"), 2);
  struct Channel {
    const char* curve;
    const char* channel;
  } all[] = {{"curve_ease", "ease_inout"}, {"curve_ease", "ease_in"},      {"curve_ease", "ease_out"},
             {"curve_ease", "bounce"},     {"curve_elastic", "elastic"}, {"curve_score", "curve1"}};
  for (const Channel& c : all) {
    const auto* ch = eng::animcurve_get_channel(eng::curve_find(c.curve), c.channel);
    ASSERT_NE(ch, nullptr) << c.channel;
    // The ends are compared exactly, so a motion driven by the channel starts and finishes on its
    // targets without a leftover fraction.
    EXPECT_EQ(ch->evaluate(0), 0) << c.channel;
    EXPECT_EQ(ch->evaluate(1), 1) << c.channel;
  }
  // Looks the channel up once and returns a sampler holding its pointer, so the database must stay
  // loaded while the samplers are used. The loop above has already asserted that these channels
  // exist.
  auto f = [](const char* curve, const char* channel) {
    const auto* ch = eng::animcurve_get_channel(eng::curve_find(curve), channel);
    return [ch](double t) { return ch->evaluate(t); };
  };
  const auto inout = f("curve_ease", "ease_inout"), in = f("curve_ease", "ease_in"), out = f("curve_ease", "ease_out");
  const auto bounce = f("curve_ease", "bounce"), elastic = f("curve_elastic", "elastic"), score = f("curve_score", "curve1");
  double peak_bounce = 0, peak_score = 0;
  int elastic_crossings = 0;
  // The ends are left out because there ease_in and ease_out equal t, which would fail the strict
  // comparisons.
  for (int k = 1; k < 200; ++k) {
    const double t = k / 200.0, before = (k - 1) / 200.0;
    EXPECT_NEAR(inout(t) + inout(1 - t), 1, 2e-3) << t;  // symmetric
    EXPECT_GE(inout(t), inout(before) - 1e-4) << t;       // never turns back
    EXPECT_LT(in(t), t) << t;                             // slow start
    EXPECT_GT(out(t), t) << t;                            // slow finish
    EXPECT_GE(in(t), in(before) - 1e-4) << t;
    EXPECT_GE(out(t), out(before) - 1e-4) << t;
    peak_bounce = std::max(peak_bounce, bounce(t));
    peak_score = std::max(peak_score, score(t));
    // The product is negative when two neighbouring samples lie on opposite sides of 1: 0.9 then
    // 1.2 gives -0.1 * 0.2, which counts one crossing.
    elastic_crossings += (elastic(t) - 1) * (elastic(before) - 1) < 0;
  }
  // A straight ramp would give 0.25 here, so the upper bound proves a slow start and the lower one
  // that it has left zero.
  EXPECT_GT(inout(0.25), 0.02);
  EXPECT_LT(inout(0.25), 0.2);
  EXPECT_GT(peak_bounce, 1.08);  // pops past full size, then settles
  EXPECT_LT(peak_bounce, 1.3);
  EXPECT_GT(peak_score, 1.01);
  EXPECT_LT(peak_score, 1.15);
  EXPECT_GE(elastic_crossings, 3);  // wobbles about its rest value
}
