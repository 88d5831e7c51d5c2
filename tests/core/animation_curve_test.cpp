/*
 * Evaluates curves built from keys, each a time, a value and two tangents. Outside the keys the
 * end values hold, and between them the tangents bend the path.
 */
#include "engine/core/animation_curve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;

TEST(AnimationCurve, ClampsOutsideItsKeys) {
  AnimationCurve c({{0.5f, 2, 0, 0}, {1.5f, 4, 0, 0}});
  EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 4);
  EXPECT_FLOAT_EQ(c.Evaluate(99), 4);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  struct Case {
    AnimationCurve curve;
    float t;
    float expected;
  };
  // The expected values follow cubic Hermite interpolation. EaseInOut at 0.25 gives 3 * 0.0625 - 2
  // * 0.015625 = 0.15625.
  const Case cases[] = {
      {AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {AnimationCurve::Linear(0, 0, 2, 4), 1.5f, 3.0f},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},  // slow start
      {AnimationCurve::Constant(0, 1, 3), 0.7f, 3.0f},
      // A bump: rises with slope 4 and comes back to 0.
      {AnimationCurve({{0, 0, 4, 4}, {1, 0, -4, -4}}), 0.5f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(AnimationCurve, KeysStaySortedWhenAddedOutOfOrder) {
  AnimationCurve c;
  c.AddKey({1, 10, 0, 0});
  // Added second but earliest in time, so it has to end up in front.
  c.AddKey({0, 0, 0, 0});
  c.AddKey({2, 20, 0, 0});
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 20);
}
