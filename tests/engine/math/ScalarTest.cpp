/*
 * Checks scalar helpers and animation curves against worked values: rounding modes at ties,
 * wrapping and clamping, damping towards a target, and curve evaluation inside and outside the
 * keys.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

using namespace engine;

TEST(Rounding, ThreeModes) {
    struct Case {
        double in;
        double even, away;
        int trunc;
    } cases[] = {
        {2.5, 2, 3, 2}, {3.5, 4, 4, 3}, {-2.5, -2, -3, -2}, {2.4, 2, 2, 2}, {-2.9, -3, -3, -2},
        {0.5, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToEven(c.in), c.even);
        EXPECT_EQ(Mathf::RoundHalfAwayFromZero(c.in), c.away);
        EXPECT_EQ(Mathf::TruncateToInt(c.in), c.trunc);
    }
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    // 1.25 has an exact binary form, so this is a true tie at one decimal and goes up to 1.3.
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfAwayFromZero(1.25, 1), 1.3);
}

TEST(Mathf, Helpers) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725.0f, 360.0f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // The short way from 350 to 10 leads through 360, 20 degrees forwards.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    // v carries the velocity from call to call; 200 steps of 0.02 s give 4 s, far longer than the
    // 0.3 s smoothing time.
    float v = 0, x = 0;
    float maxSeen = 0;
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(maxSeen, 10.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(5), 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    AnimationCurve c;
    // Added out of time order, so finding time 0 at the front shows that the keys are kept sorted.
    c.AddKey(1, 5);
    c.AddKey(0, 1);
    EXPECT_EQ(c.keys().front().time, 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
}
