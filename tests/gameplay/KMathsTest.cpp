/*
 * Checks the curve, angle and crossing helpers of KMaths against independent values. The curve
 * tests share one pattern: GetSteps takes three control points and a spacing, returns a step count
 * and leaves the segment set up in static state, which Length and getAnchorPoint then read without
 * being given points. A test therefore has to call GetSteps before either of them, and a later
 * call replaces the segment. The expected arc lengths come from summing short chords, so they do
 * not depend on the closed form under test.
 */
#include "gameplay/KMaths.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// Arc length of p0-p1-p2 from 0 to t by brute force.
double ReferenceLength(Vector2 p0, Vector2 p1, Vector2 p2, double t) {
    // A chord sum approaches the arc length from below, and with this many pieces the gap is far
    // smaller than the 1e-5 tolerance of the callers.
    const int n = 200000;
    double sum = 0;
    auto at = [&](double s) {
        double u = 1 - s;
        return std::pair<double, double>{u * u * p0.x + 2 * s * u * p1.x + s * s * p2.x,
                                         u * u * p0.y + 2 * s * u * p1.y + s * s * p2.y};
    };
    auto prev = at(0);
    for (int i = 1; i <= n; ++i) {
        // t is a double, so t * i is worked out in floating point before the division and the
        // parameter moves evenly from 0 to t.
        auto cur = at(t * i / n);
        sum += std::hypot(cur.first - prev.first, cur.second - prev.second);
        prev = cur;
    }
    return sum;
}

struct SegmentCase {
    const char* name;
    Vector2 p0, p1, p2;
    bool monotone = true;  // false: the segment turns back, so a chord across the turn is short
};

class QuadraticSegment : public ::testing::TestWithParam<SegmentCase> {};

// The step count and every anchor follow the true arc length, including the shapes where the
// closed form is 0/0 (evenly spaced on a line), 0 * inf (a handle on its end point) or reverses.
TEST_P(QuadraticSegment, AnchorsLieOneSpacingApartAlongTheArc) {
    const SegmentCase& c = GetParam();
    const float spacing = 0.001f;
    // Must run before the Length and getAnchorPoint calls below, which measure whichever segment
    // was set last.
    int32_t steps = KMaths::GetSteps(c.p0, c.p1, c.p2, spacing);
    double length = ReferenceLength(c.p0, c.p1, c.p2, 1.0);
    EXPECT_NEAR(KMaths::Length(1.f), length, 1e-5);
    // The count is the length over the spacing rounded to a whole number, hence the 0.5, with 1e-3
    // for float error. In the turning back case the curve runs out to x = 4/3 and returns to 1, so
    // the length is 5/3 and 1666.67 becomes 1667 steps.
    EXPECT_NEAR(steps, length / spacing, 0.5 + 1e-3);
    for (float t : {0.1f, 0.37f, 0.8f})
        EXPECT_NEAR(KMaths::Length(t), ReferenceLength(c.p0, c.p1, c.p2, t), 1e-5);

    std::vector<float> previous = KMaths::getAnchorPoint(0);
    ASSERT_EQ(previous.size(), 3u);
    EXPECT_NEAR(previous[0], c.p0.x, 1e-5);
    EXPECT_NEAR(previous[1], c.p0.y, 1e-5);
    double worst = 0;
    for (int32_t k = 1; k <= steps; ++k) {
        std::vector<float> p = KMaths::getAnchorPoint(k);
        ASSERT_EQ(p.size(), 3u);
        double chord = std::hypot(p[0] - previous[0], p[1] - previous[1]);
        // The expected chord is length / steps and not the spacing, because the rounded count is
        // spread over the whole arc so that the last anchor lands on p2.
        if (c.monotone) worst = std::max(worst, std::fabs(chord - length / steps));
        previous = p;
    }
    EXPECT_LT(worst, 5e-6) << c.name;  // float positions near x = 7
    EXPECT_NEAR(previous[0], c.p2.x, 1e-5);
    EXPECT_NEAR(previous[1], c.p2.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QuadraticSegment,
    ::testing::Values(SegmentCase{"bend", {0, 0}, {1, 1}, {2, 0}},
                      SegmentCase{"straight, uneven", {-6.83f, 0}, {-2.83f, 0}, {6.83f, 0}},
                      SegmentCase{"straight, even", {-1, -1}, {0, 0}, {1, 1}},
                      // Evenly spaced in pixels: in float the leading coefficient is rounding noise.
                      SegmentCase{"nearly even",
                                  {1.0f * 0.01f - 6.83f, 3.84f - 2.0f},
                                  {1.37f - 6.83f, 3.84f - 2.18f},
                                  {1.74f - 6.83f, 3.84f - 2.36f}},
                      SegmentCase{"gentle bend", {0, 0}, {1, 0.0005f}, {2, 0}},
                      SegmentCase{"handle on the start", {0, 0}, {0, 0}, {1, 1}},
                      SegmentCase{"turning back", {0, 0}, {2, 0}, {1, 0}, false}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, so "straight, uneven"
        // becomes "straight__uneven". Names must still differ after the replacement.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Valid indices run from 0 to steps inclusive, since both end points have an anchor. Outside that
// range the result is an empty vector, so callers must check the size before indexing.
TEST(KMaths, AnchorOutsideTheSegmentIsEmpty) {
    int32_t steps = KMaths::GetSteps({0, 0}, {0.5f, 0.5f}, {1, 0}, 0.001f);
    ASSERT_GT(steps, 0);
    EXPECT_TRUE(KMaths::getAnchorPoint(-1).empty());
    EXPECT_TRUE(KMaths::getAnchorPoint(steps + 1).empty());
    EXPECT_EQ(KMaths::getAnchorPoint(steps).size(), 3u);
}

// The third element is the heading in degrees. This bend leaves along (1, 1), is level at its top
// and arrives along (1, -1). The middle check is looser because halving an odd count would land
// half a step before the top.
TEST(KMaths, AnchorHeadingIsTheTangent) {
    int32_t steps = KMaths::GetSteps({0, 0}, {1, 1}, {2, 0}, 0.001f);
    EXPECT_NEAR(KMaths::getAnchorPoint(0)[2], 45.f, 1e-3);
    EXPECT_NEAR(KMaths::getAnchorPoint(steps / 2)[2], 0.f, 0.1);
    EXPECT_NEAR(KMaths::getAnchorPoint(steps)[2], -45.f, 1e-3);
}

// Three equal points give length 0 and a count of 0, so index 1 is already past the end.
TEST(KMaths, SegmentWithoutLengthHasNoSteps) {
    EXPECT_EQ(KMaths::GetSteps({1, 1}, {1, 1}, {1, 1}, 0.001f), 0);
    EXPECT_TRUE(KMaths::getAnchorPoint(1).empty());
}

TEST(KMaths, MarbleMeasures) {
    EXPECT_FLOAT_EQ(KMaths::GetRadiusOfBall(), 0.32f);
    EXPECT_FLOAT_EQ(KMaths::GetDubleRadiusOfBall(), 0.64f);
}

// Measured at start, from the direction of end to that of target, with clockwise positive: from
// (1, 0) to (0, 1) is a counter-clockwise quarter turn and gives -90. Opposite directions give
// -180, not 180.
TEST(KMaths, AngleBetweenThreeDotsStaysInHalfOpenRange) {
    struct Case {
        Vector2 start, end, target;
        float expected;
    } cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, -90},   {{0, 0}, {0, 1}, {1, 0}, 90},    {{0, 0}, {-1, 0}, {0, -1}, -90},
        {{0, 0}, {1, 0}, {-1, 0}, -180}, {{0, 0}, {-1, 0}, {1, 0}, -180}, {{1, 1}, {2, 2}, {2, 2}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KMaths::GetAngleBetweenThreeDots(c.start, c.end, c.target), c.expected, 1e-4)
            << c.end.x << "," << c.end.y << " / " << c.target.x << "," << c.target.y;
}

TEST(KMaths, SegmentIntersections) {
    EXPECT_TRUE(KMaths::LineSegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 0}));
    // The extended lines meet at (1, 1), but that point lies before the start of the second
    // segment, so it does not count.
    EXPECT_FALSE(KMaths::LineSegmentIntersection({0, 0}, {1, 1}, {2, 0}, {3, -1}));
    EXPECT_FALSE(KMaths::LineSegmentIntersection({0, 0}, {1, 0}, {0, 0}, {1, 0}));  // parallel

    Vector3 hit = KMaths::get_line_intersection({0, 0}, {1, 1}, {0, 1}, {1, 0});
    EXPECT_NEAR(hit.x, 0.5f, 1e-6);
    EXPECT_NEAR(hit.y, 0.5f, 1e-6);
    EXPECT_EQ(hit.z, 0.f);
    // A miss returns a default Vector3, both when the crossing lies off a segment and when the
    // lines are parallel.
    EXPECT_EQ(KMaths::get_line_intersection({0, 0}, {1, 1}, {2, 0}, {3, -1}), Vector3());
    EXPECT_EQ(KMaths::get_line_intersection({0, 0}, {1, 0}, {0, 1}, {1, 1}), Vector3());
}

}  // namespace
