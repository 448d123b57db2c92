/*
 * Checks how a spline of cubic curves is turned into evenly spaced points that carry their heading
 * in degrees in z, along with the length estimate, the parameter lookup and the underlying Bezier
 * formulas. Curves share their end points, so n curves take 3n + 1 control points; the helpers
 * Spline and Straight build them from such lists. Most tests need no engine; the one with a
 * carrier object runs in the engine fixture because positions then pass through a transform.
 */
#include "gameplay/BezierSpline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/Bezier.h"
#include "support/EngineFixture.h"

using BezierPathSystem::Bezier;
using BezierPathSystem::BezierSpline;
using engine::Vector3;

namespace {

BezierSpline Spline(std::vector<Vector3> points) {
    BezierSpline s;
    // The second list gets one zero for each end point of a curve: two for 4 control points, three
    // for 7.
    s.SetupBezierSpline(points, std::vector<int32_t>(points.size() / 3 + 1, 0));
    return s;
}

// A straight curve from `from` to `to` with its handles on the line.
BezierSpline Straight(Vector3 from, Vector3 to) {
    // Handles at one and two thirds make the point move evenly with the parameter, so the expected
    // values are those of plain linear motion.
    return Spline({from, Vector3::Lerp(from, to, 1.f / 3), Vector3::Lerp(from, to, 2.f / 3), to});
}

struct StraightCase {
    const char* name;
    Vector3 from, to;
    // Degrees in the xy plane, with 0 along +x and 90 along +y.
    float heading;
};

class StraightSpline : public ::testing::TestWithParam<StraightCase> {};

TEST_P(StraightSpline, PointsAreEvenlySpacedWithTheLineHeading) {
    const StraightCase& c = GetParam();
    std::vector<Vector3> points = Straight(c.from, c.to).GetNormalizedPoints(0.001f);
    // The shortest case is one unit long, which gives about 1000 points at this spacing.
    ASSERT_GT(points.size(), 900u);
    EXPECT_EQ(points.front(), c.from);  // the first control point as stored
    // The first point is skipped because its z is the stored coordinate and not a heading.
    for (size_t i = 1; i < points.size(); ++i) {
        float dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        ASSERT_NEAR(std::hypot(dx, dy), 0.001f, 2e-6) << i;
        // -180 and 180 are the same heading.
        ASSERT_NEAR(std::fabs(std::remainder(points[i].z - c.heading, 360.f)), 0.f, 1e-2) << i;
    }
    // The end point is not forced into the result; what remains to it must be shorter than one
    // step.
    float left = std::hypot(c.to.x - points.back().x, c.to.y - points.back().y);
    EXPECT_LT(left, 0.001f);
    // The start adds one point and the uncovered rest takes up to one away, which the tolerance of
    // 1.5 allows for.
    EXPECT_NEAR(points.size(), Vector3::Distance(c.from, c.to) / 0.001f, 1.5);
}

// Diagonal runs from (1, 1) to (0, 0), down and to the left, hence -135.
INSTANTIATE_TEST_SUITE_P(Directions, StraightSpline,
                         ::testing::Values(StraightCase{"PlusX", {0, 0, 0}, {1, 0, 0}, 0},
                                           StraightCase{"MinusX", {2, 1, 0}, {0.5f, 1, 0}, 180},
                                           StraightCase{"PlusY", {0, -1, 0}, {0, 0.5f, 0}, 90},
                                           StraightCase{"Diagonal", {1, 1, 0}, {0, 0, 0}, -135}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unwrapped headings along a path: each step continues the previous one.
std::vector<float> Unwrapped(const std::vector<Vector3>& points) {
    std::vector<float> out;
    for (size_t i = 1; i < points.size(); ++i) {
        float h = points[i].z;
        // The remainder picks the shorter way round: after 179, a heading of -179 differs by -358,
        // which becomes +2, so 181 is stored and no jump appears.
        if (!out.empty()) h = out.back() + std::remainder(h - out.back(), 360.f);
        out.push_back(h);
    }
    return out;
}

TEST(BezierSpline, CurveRunningBackwardsTurnsThroughOneEighty) {
    // Up from (1, 0), over the top leftwards, down to (-1, 0).
    std::vector<Vector3> points =
        Spline({{1, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, 0, 0}}).GetNormalizedPoints(0.001f);
    for (size_t i = 2; i < points.size(); ++i)
        ASSERT_NEAR(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y), 0.001f, 1e-5)
            << i;
    // Headings follow the sampled chords (40 here), so they start a little past 90 and turn in steps.
    std::vector<float> headings = Unwrapped(points);
    EXPECT_NEAR(headings.front(), 90.f, 4.f);
    EXPECT_NEAR(headings.back(), 270.f, 4.f);
    // The arc turns one way only, so headings may not fall; the small slack absorbs float
    // rounding.
    for (size_t i = 1; i < headings.size(); ++i) ASSERT_GE(headings[i], headings[i - 1] - 0.01f) << i;
    // The top of the arc is crossed heading in -x.
    auto top = std::max_element(points.begin() + 1, points.end(), [](auto& a, auto& b) { return a.y < b.y; });
    // Straight left can come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(top->z), 180.f, 3.f);
    EXPECT_LT(std::hypot(points.back().x + 1, points.back().y), 0.001f);
}

TEST(BezierSpline, DegenerateCurveEmitsOnlyItsStart) {
    Vector3 p{0.25f, -0.5f, 0};
    // Four equal control points make a curve of length zero with no direction to step in, so the
    // start is emitted once and the walk ends.
    BezierSpline s = Spline({p, p, p, p});
    EXPECT_EQ(s.GetAproximateSegmentsLenghts(), std::vector<float>{0.f});
    std::vector<Vector3> points = s.GetNormalizedPoints(0.001f);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], p);
}

TEST(BezierSpline, LengthEstimateCountsTheNetHalf) {
    BezierSpline s = Spline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    std::vector<float> lengths = s.GetAproximateSegmentsLenghts();
    ASSERT_EQ(lengths.size(), 2u);
    // The estimate is the chord plus half the control polygon. Here the chord is 1 and the three
    // sides add up to 3, giving 2.5. The second curve is a straight line of 3 and still gets 4.5,
    // so this is a rough upper figure and not the real length.
    EXPECT_FLOAT_EQ(lengths[0], 1 + 0.5f * 3);
    EXPECT_FLOAT_EQ(lengths[1], 3 + 0.5f * 3);
    EXPECT_FLOAT_EQ(s.GetAproximateSplineLenght(), 7.f);
}

TEST(BezierSpline, CurvesJoinWithTheNextStartRestarting) {
    BezierSpline s = Spline({{0, 0, 0},
                             {0.1f, 0, 0},
                             {0.2f, 0, 0},
                             {0.3f, 0, 0},
                             {0.3f, 0.1f, 0},
                             {0.3f, 0.2f, 0},
                             {0.3f, 0.3f, 0}});
    auto curves = s.CalculateNormalizedPoints(0.001f);
    ASSERT_EQ(curves.size(), 2u);
    // The joint begins the second curve again as its own first point, even if the first curve
    // stopped less than a step short of it.
    EXPECT_EQ(curves[1].front(), Vector3(0.3f, 0, 0));
    EXPECT_NEAR(curves[1][1].z, 90.f, 1e-2);
    // The flat list is the curves laid end to end, with no point dropped at the joint.
    EXPECT_EQ(s.GetNormalizedPoints(0.001f).size(), curves[0].size() + curves[1].size());
}

TEST(BezierSpline, CurveCountAndIncompleteTail) {
    // The count is (points - 1) / 3 in whole numbers: 4 gives 1, 7 gives 2 and 5 still gives 1.
    EXPECT_EQ(Spline(std::vector<Vector3>(4)).CurveCount(), 1);
    EXPECT_EQ(Spline(std::vector<Vector3>(7)).CurveCount(), 2);
    // A fifth point starts a curve that never gets its other three: it is left out, not read past.
    BezierSpline five = Straight({0, 0, 0}, {0.1f, 0, 0});
    // Appended straight to the member, which goes round SetupBezierSpline and leaves a count that
    // does not fit whole curves.
    five.points.push_back({5, 5, 0});
    EXPECT_EQ(five.CurveCount(), 1);
    EXPECT_EQ(five.CalculateNormalizedPoints(0.001f).size(), 1u);
}

TEST(BezierSpline, GlobalParameterPicksTheCurve) {
    BezierSpline s = Spline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}});
    EXPECT_EQ(s.GetPoint(1), Vector3(3, 3, 0));
    // Parameters outside 0 to 1 are held at the ends of the spline.
    EXPECT_EQ(s.GetPoint(2), Vector3(3, 3, 0));
    // Each curve takes an equal share of the parameter, so with two of them 0.5 is the joint and
    // 0.75 the middle of the second, which runs straight up.
    EXPECT_EQ(s.GetPoint(0.5f), Vector3(3, 0, 0));
    EXPECT_EQ(s.GetPoint(-1), Vector3(0, 0, 0));
    Vector3 d = s.GetDirection(0.75f);
    EXPECT_NEAR(d.x, 0, 1e-6);
    EXPECT_NEAR(d.y, 1, 1e-6);
}

class CarriedSpline : public testsupport::EngineTest {};

TEST_F(CarriedSpline, PointIsInWorldSpaceAndVelocityIgnoresThePosition) {
    auto* carrier = engine::GameObject::Create("Spline");
    carrier->transform().SetLocalPosition({10, 20, 0});
    BezierSpline s = Straight({0, 0, 0}, {3, 0, 0});
    s.SetCarrier(carrier->handle());
    EXPECT_EQ(s.GetPoint(0), Vector3(10, 20, 0));
    Vector3 v = s.GetVelocity(0.5f);
    EXPECT_NEAR(v.x, 3, 1e-5);
    EXPECT_NEAR(v.y, 0, 1e-5);
}

TEST(Bezier, FormulasAgree) {
    Vector3 a{0, 0, 0}, b{1, 2, 0}, c{3, 2, 0}, d{4, 0, 0};
    // The ends are included as well as inner values, since both ways of evaluating must meet the
    // control points there too.
    for (float t : {0.f, 0.3f, 0.5f, 1.f}) {
        Vector3 direct = Bezier::GetPoint(a, b, c, d, t), lerped = Bezier::EvCubic(a, b, c, d, t);
        EXPECT_NEAR(direct.x, lerped.x, 1e-5);
        EXPECT_NEAR(direct.y, lerped.y, 1e-5);
        Vector3 q = Bezier::GetPoint(a, b, c, t), ql = Bezier::EvQuadriatic(a, b, c, t);
        EXPECT_NEAR(q.x, ql.x, 1e-5);
        EXPECT_NEAR(q.y, ql.y, 1e-5);
    }
    EXPECT_EQ(Bezier::GetPoint(a, b, c, d, 1.5f), d);             // clamped
    // At 1.5 the x part is 2 * (1 - 1.5) * 1 + 2 * 1.5 * 2 = 5; held at 1 it would have been 4.
    EXPECT_EQ(Bezier::GetFirstDerivative(a, b, c, 1.5f).x, 5.f);  // the quadratic one is not
    auto [h0, h1] = Bezier::CalculatePolePoints({0, 0, 0}, {4, 0, 0}, 3);
    EXPECT_EQ(h0, Vector3(1, 0, 0));
    EXPECT_EQ(h1, Vector3(3, 0, 0));
}

}  // namespace
