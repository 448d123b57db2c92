/*
 * Checks the evaluation of keyframe curves: interpolation between keys, tangent weights, wrapping
 * outside the keys, small or unordered key lists, and the JSON form. Expected values come from
 * cases that can be worked out by hand, such as straight lines and flat-tangent easing. A key
 * lists time, value, in tangent, out tangent, in weight, out weight and weighting mode, and the
 * trailing ones may be left out.
 */
#include "foundation/SerializableAnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Curve = SerializableAnimationCurve;
using Key = SerializableKeyframe;
using Wrap = Curve::WrapMode;

TEST(SerializableAnimationCurveTest, KeysWithTheSegmentSlopeGiveAStraightLine) {
    Curve line({{0, 0, 2, 2}, {1, 2, 2, 2}});
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-6) << t;
}

TEST(SerializableAnimationCurveTest, FlatTangentsEaseInAndOut) {
    // A bot's progress: from 0 at the start of the window to 1000 at its end.
    Curve ease({{0, 0}, {1, 1000}});
    // With flat tangents the curve is 1000 times the polynomial noted below: at 0.25 that is
    // 0.1875 - 0.03125 = 0.15625, giving 156.25. At 0.1 it is 28, well under the 100 of a straight
    // line.
    EXPECT_NEAR(ease.Evaluate(0.5f), 500, 1e-3);
    EXPECT_NEAR(ease.Evaluate(0.25f), 156.25f, 1e-3);  // 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.1f), 100);

    // Before the first and after the last key: clamped by default.
    EXPECT_EQ(ease.Evaluate(-1), 0);
    EXPECT_EQ(ease.Evaluate(7), 1000);
}

// A weight of one third puts the Bezier control points where an unweighted cubic has them, so
// switching weighting on with these values must not change the shape.
TEST(SerializableAnimationCurveTest, WeightsOfAThirdAreTheUnweightedCurve) {
    Curve plain({{0, 1, 0, 3}, {2, 4, -1, 0}});
    Curve weighted({{0, 1, 0, 3, 1.0f / 3, 1.0f / 3, Key::Weighting::Both},
                    {2, 4, -1, 0, 1.0f / 3, 1.0f / 3, Key::Weighting::Both}});
    for (float t = 0; t <= 2; t += 0.125f) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4) << t;

    // Heavier weights pull the curve towards the tangent lines.
    Curve heavy({{0, 0, 0, 0, 0, 1, Key::Weighting::Out}, {1, 1, 0, 0, 1, 0, Key::Weighting::In}});
    EXPECT_NEAR(heavy.Evaluate(0.5f), 0.5f, 1e-4);  // symmetric
    // The plain curve is at 0.104 here. Full weights hold the heavy one closer to the flat
    // tangent, so it must lie below that.
    EXPECT_LT(heavy.Evaluate(0.2f), Curve({{0, 0}, {1, 1}}).Evaluate(0.2f));
}

// An infinite tangent holds the earlier key's value right up to the next key and jumps exactly
// there. The exact comparisons also rule out a NaN from arithmetic with infinity.
TEST(SerializableAnimationCurveTest, InfiniteTangentsStep) {
    float inf = std::numeric_limits<float>::infinity();
    Curve steps({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_EQ(steps.Evaluate(0.99f), 1);
    EXPECT_EQ(steps.Evaluate(1), 5);
}

// The ramp's value equals its time, so each result shows which time inside the keys was used. Loop
// repeats every 2 units: 2.5 maps to 0.5 and -0.5 to 1.5. PingPong runs back on every second pass:
// 2.5 maps to 4 - 2.5 = 1.5, and 4.5 is 0.5 into the next round trip.
TEST(SerializableAnimationCurveTest, WrapModesOutsideTheKeys) {
    std::vector<Key> ramp = {{0, 0, 1, 1}, {2, 2, 1, 1}};
    Curve loop(ramp, Wrap::Loop, Wrap::Loop);
    EXPECT_NEAR(loop.Evaluate(2.5f), 0.5f, 1e-5);
    EXPECT_NEAR(loop.Evaluate(-0.5f), 1.5f, 1e-5);
    Curve ping(ramp, Wrap::PingPong, Wrap::PingPong);
    EXPECT_NEAR(ping.Evaluate(2.5f), 1.5f, 1e-5);
    EXPECT_NEAR(ping.Evaluate(4.5f), 0.5f, 1e-5);
    EXPECT_NEAR(ping.Evaluate(-0.5f), 0.5f, 1e-5);
    Curve clamp(ramp, Wrap::ClampForever, Wrap::Clamp);
    EXPECT_EQ(clamp.Evaluate(-3), 0);
    EXPECT_EQ(clamp.Evaluate(9), 2);
}

// Without keys the result is 0, and a single key gives its value at any time. Infinite time clamps
// to the last key, and a NaN time must not pass through into the result.
TEST(SerializableAnimationCurveTest, SmallCurves) {
    EXPECT_EQ(Curve().Evaluate(0.5f), 0);
    EXPECT_EQ(Curve({{3, 7}}).Evaluate(-100), 7);
    // Keys given out of order are kept in time order.
    Curve unordered({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(unordered.keys().front().Time, 0);
    EXPECT_NEAR(unordered.Evaluate(0.5f), 5, 1e-4);
    EXPECT_EQ(unordered.Evaluate(std::numeric_limits<float>::infinity()), 10);
    EXPECT_FALSE(std::isnan(unordered.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(SerializableAnimationCurveTest, JsonRoundTripKeepsKeysWeightsAndWrapModes) {
    Curve curve({{0, 0, 0, 1.5f, 0.2f, 0.6f, Key::Weighting::Out}, {1, 100, 2, 0}}, Wrap::PingPong,
                Wrap::Loop);
    engine::Json json = engine::JsonRecord::ToJson(curve);
    // The expected weight goes through FloatValue because 0.6f widened to double is not the same
    // number as 0.6.
    EXPECT_EQ(json["_keysSerialized"][0]["OutWeight"], engine::JsonRecord::FloatValue(0.6f));
    EXPECT_EQ(json["_keysSerialized"][0]["WeightedMode"], 2);
    // Wrap modes are saved as numbers, PingPong as 4 and Loop as 2, so renumbering the enum would
    // change the meaning of saved curves.
    EXPECT_EQ(json["preWrapModeSerialized"], 4);
    EXPECT_EQ(json["postWrapModeSerialized"], 2);

    auto back = engine::JsonRecord::FromJson<Curve>(json);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->keys(), curve.keys());
    EXPECT_EQ(back->preWrapMode(), Wrap::PingPong);
    EXPECT_EQ(back->postWrapMode(), Wrap::Loop);
    EXPECT_EQ(back->Evaluate(0.3f), curve.Evaluate(0.3f));

    // Keys read out of order are put in order.
    auto read = engine::JsonRecord::Parse<Curve>(
        R"({"_keysSerialized":[{"Time":1,"Value":4},{"Time":0,"Value":2}]})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read->keys().front().Value, 2);
    // The text has no wrap modes, so the curve keeps its default.
    EXPECT_EQ(read->postWrapMode(), Wrap::Clamp);
}
