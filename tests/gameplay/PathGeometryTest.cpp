/*
 * Checks the path arithmetic on plain data, with no files and no scene. Guide points in pixels or
 * spline control points become dense lists of points 0.001 units apart, each holding x, y and a
 * heading in degrees. Those lists are then searched for places where a path crosses itself or a
 * second path, and the results are indexes into the lists. The last test checks that MovePoint
 * keeps giving the same points as the array after the array is replaced or grown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"

using engine::Vector2;
using engine::Vector3;
using PathPoint = KLevelPath::PathPoint;

namespace {

BallPath LegacyPath(std::vector<Vector2> pixels) {
    BallPath path;
    for (Vector2 p : pixels) path.points.push_back({p.x, p.y, 7});  // z is ignored
    return path;
}

// Runs the two steps an older file goes through, pixels to world units and then guides to dense
// points, so the tests can state their input in pixels and their results in world units.
std::vector<PathPoint> LegacyPoints(std::vector<Vector2> pixels) {
    return KMetaData::SetPointsOfPath(KMetaData::ProcessJson(LegacyPath(std::move(pixels))));
}

// Points 0.001 apart on the segment from `from` to `to`.
std::vector<PathPoint> Line(Vector2 from, Vector2 to) {
    // The division truncates and the step is then d / n, so both ends are always included and the
    // spacing can come out slightly above 0.001. From (0, 0) to (0.01, 0.003) the length is
    // 0.01044, which gives n = 10, 11 points and a step of 0.001044. The two ends must be at least
    // 0.001 apart, because n is a divisor.
    Vector2 d = to - from;
    int n = static_cast<int>(d.Magnitude() / 0.001f);
    float heading = std::atan2(d.y, d.x) * 180.f / 3.1415927f;
    std::vector<PathPoint> out;
    for (int i = 0; i <= n; ++i) {
        Vector2 p = from + d * (static_cast<float>(i) / static_cast<float>(n));
        out.push_back({p.x, p.y, heading});
    }
    return out;
}

// Gives the largest deviation from the 0.001 spacing, not the largest gap, so points too close
// count as much as points too far apart. Gaps of 0.001 and 0.0012 give 0.0002. Lists of no points
// or one point give 0, so a test that relies on this also has to check the size or the ends.
double MaxGap(const std::vector<PathPoint>& points) {
    double worst = 0;
    for (size_t i = 1; i < points.size(); ++i)
        worst = std::max(
            worst,
            std::fabs(std::hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]) - 0.001));
    return worst;
}

// The conversion is x * 0.01 - 6.83 and 3.84 - y * 0.01. The screen centre (683, 384) becomes the
// origin, and y changes sign because pixels count downwards. With the flag true the values are
// already world units and pass through unchanged.
TEST(PathFile, LegacyCoordinatesBecomeWorldUnits) {
    std::vector<Vector3> world = KMetaData::SetCoordinates({{683, 384}, {0, 0}, {1366, 768}}, false);
    EXPECT_EQ(world[0], Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(world[1].x, -6.83f);
    EXPECT_FLOAT_EQ(world[1].y, 3.84f);
    EXPECT_NEAR(world[2].x, 6.83f, 1e-6);
    EXPECT_NEAR(world[2].y, -3.84f, 1e-6);
    EXPECT_EQ(KMetaData::SetCoordinates({{1.5f, -2}}, true)[0], Vector3(1.5f, -2, 0));
}

struct LegacyCase {
    const char* name;
    std::vector<Vector2> guides;
    size_t expectedPoints;
};

class LegacyPathPoints : public ::testing::TestWithParam<LegacyCase> {};

// Row 384 is world y 0, so height and heading must be exactly 0 at every point. The start is left
// out of the result: 13.66 units give 13660 points and not 13661, and the first one lies one step
// in, at -6.829.
TEST_P(LegacyPathPoints, StraightLineAcrossTheScreen) {
    std::vector<PathPoint> points = LegacyPoints(GetParam().guides);
    EXPECT_EQ(points.size(), GetParam().expectedPoints);
    for (const PathPoint& p : points) {
        ASSERT_EQ(p[1], 0.f);
        ASSERT_EQ(p[2], 0.f);
    }
    EXPECT_LT(MaxGap(points), 1e-5);
    EXPECT_NEAR(points.front()[0], -6.829f, 1e-5);  // the start itself is not repeated
    EXPECT_NEAR(points.back()[0], 6.83f, 1e-5);
}

// All three cases run from column 0 to column 1366, so the expected count is the same however the
// guides are spread along the line.
INSTANTIATE_TEST_SUITE_P(
    Guides, LegacyPathPoints,
    ::testing::Values(LegacyCase{"Uneven", {{0, 384}, {400, 384}, {1366, 384}}, 13660},
                      // Evenly spaced on a line: the segment's leading coefficient is 0.
                      LegacyCase{"Even", {{0, 384}, {683, 384}, {1366, 384}}, 13660},
                      LegacyCase{"ManyEven",
                                 {{0, 384}, {200, 384}, {400, 384}, {600, 384}, {800, 384}, {1366, 384}},
                                 13660}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFile, LegacyBendKeepsSpacingAndFollowsTheMidpoints) {
    // A slanted run of evenly spaced guides (rounding noise in float) and then a real bend.
    std::vector<Vector2> guides;
    // Six guides from (100, 300) to (785, 485), each a step of (137, 37) from the one before.
    for (int k = 0; k < 6; ++k) guides.push_back({100.f + 137 * k, 300.f + 37 * k});
    guides.push_back({900, 700});
    guides.push_back({300, 650});
    std::vector<PathPoint> points = LegacyPoints(guides);
    EXPECT_LT(MaxGap(points), 5e-6);
    // Headings are the direction of travel through each point.
    for (size_t i = 1; i + 1 < points.size(); i += 97) {
        // The direction is measured between the neighbours on both sides of i, which is why the
        // loop leaves out the first and the last point.
        float dir = std::atan2(points[i + 1][1] - points[i - 1][1], points[i + 1][0] - points[i - 1][0]) *
                    180.f / 3.1415927f;
        // The remainder brings the difference into -180 to 180, so headings of 179.99 and -179.99
        // count as 0.02 apart and not 359.98.
        ASSERT_NEAR(std::remainder(points[i][2] - dir, 360.f), 0.f, 0.05f) << i;
    }
    // The path ends on its last guide: (300, 650) becomes (-3.83, -2.66).
    EXPECT_NEAR(points.back()[0], 300 * 0.01f - 6.83f, 1e-5);
    EXPECT_NEAR(points.back()[1], 3.84f - 6.5f, 1e-5);
}

// Pixel row 100 is higher on the screen than row 600, so in world units the path climbs to the
// left and then descends. At the top the heading may come out as 180 or -180, hence the absolute
// value there.
TEST(PathFile, LegacyCurveRunningBackwards) {
    // From the right edge over a hump to the left: headings turn from up-left through 180 to down-left.
    std::vector<PathPoint> points = LegacyPoints({{1300, 600}, {683, 100}, {66, 600}});
    EXPECT_LT(MaxGap(points), 5e-6);
    EXPECT_GT(points.front()[2], 90.f);
    EXPECT_LT(points.front()[2], 180.f);
    EXPECT_LT(points.back()[2], -90.f);
    EXPECT_NEAR(std::fabs(points[points.size() / 2][2]), 180.f, 0.1f);
    EXPECT_NEAR(points.back()[0], 66 * 0.01f - 6.83f, 1e-5);
}

// With fewer than three guides the result is empty, not a partial or straight path, and empty
// input is accepted.
TEST(PathFile, LegacyPathNeedsThreeGuides) {
    EXPECT_TRUE(LegacyPoints({{0, 0}, {100, 100}}).empty());
    EXPECT_TRUE(LegacyPoints({}).empty());
}

// The control points run left from x 2 to x 0.5, about 1500 steps. The first point keeps a third
// value of 0, while the next already has the leftward heading, whose sign is left open.
TEST(PathFile, SplinePathKeepsItsHeadingsAsThirdValue) {
    BallPath path;
    path.modes = {0, 0};
    path.points = {{2, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}, {0.5f, 0, 0}};
    std::vector<PathPoint> points = KMetaData::GetBezierSplinePathCoordinatesArray(path);
    ASSERT_GT(points.size(), 1400u);
    EXPECT_EQ(points[0], (PathPoint{2, 0, 0}));
    EXPECT_NEAR(std::fabs(points[1][2]), 180.f, 1e-3);
    EXPECT_NEAR(points[1][0], 1.999f, 1e-5);
}

// 640 points at 0.001 make one marble 0.64 units wide.
TEST(PathFile, BallSizeInPathIsDiameterOverSpacing) {
    EXPECT_EQ(KMain::GetBallSizeInPath(), 640);
}

// --- self-crossings of older paths --------------------------------------------------------

constexpr PathPoint kHomeA{0.02f, -0.02f, 0};  // one grid cell
constexpr PathPoint kHomeB{2.0f, 1.0f, 0};     // another
constexpr PathPoint kOutside{20.f, 0, 0};      // off the grid

// Builds a path that is off the grid everywhere except at the listed indexes, so a case controls
// exactly which cells are entered and when. Each index must be below the length, as it is written
// without a check.
std::vector<PathPoint> Visits(size_t length, std::vector<std::pair<size_t, PathPoint>> visits) {
    std::vector<PathPoint> points(length, kOutside);
    for (auto& [index, point] : visits) points[index] = point;
    return points;
}

// `first` holds the indexes of the earlier passes and `later` those of the passes that come back
// to the same cell.
struct CrossCase {
    const char* name;
    std::vector<PathPoint> points;
    std::vector<int32_t> first, later;
};

class SelfCrossings : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SelfCrossings, GridFindsPassesOfOneCell) {
    // The pair comes back with the later passes in front, the reverse of the order in CrossCase;
    // swapping the two names would compare each list with the wrong one.
    auto [later, first] = KMetaData::CalculatePathCrosses(GetParam().points, 320);
    EXPECT_EQ(first, GetParam().first);
    EXPECT_EQ(later, GetParam().later);
}

// A return to a cell counts from 1000 points on: 1009 - 10 = 999 is ignored and 1010 - 10 = 1000
// is a crossing. In SkipKeepsTheFirstPass the visit at 1200 is measured from 10, not from 500,
// where 700 would be too little. Merging depends on the distance to the neighbouring crossing, 149
// against 150. Because each list is thinned separately, the two can differ in length and must not
// be paired by position.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelfCrossings,
    ::testing::Values(
        CrossCase{"JustUnderTheLimit", Visits(2000, {{10, kHomeA}, {1009, kHomeA}}), {}, {}},
        CrossCase{"AtTheLimit", Visits(2000, {{10, kHomeA}, {1010, kHomeA}}), {10}, {1010}},
        // A skipped pass leaves the cell with its first index...
        CrossCase{"SkipKeepsTheFirstPass",
                  Visits(2000, {{10, kHomeA}, {500, kHomeA}, {1200, kHomeA}}),
                  {10},
                  {1200}},
        // ...and the previous-cell memory as it was, so staying in the cell is tested again.
        CrossCase{
            "StayingInTheCell",
            Visits(2000, {{10, kHomeA}, {1008, kHomeA}, {1009, kHomeA}, {1010, kHomeA}, {1011, kHomeA}}),
            {10},
            {1010}},
        CrossCase{"TwoCrossingsWithin149Merge",
                  Visits(3000, {{10, kHomeA}, {159, kHomeB}, {2000, kHomeA}, {2149, kHomeB}}),
                  {10},
                  {2000}},
        CrossCase{"TwoCrossings150ApartStay",
                  Visits(3000, {{10, kHomeA}, {160, kHomeB}, {2000, kHomeA}, {2150, kHomeB}}),
                  {10, 160},
                  {2000, 2150}},
        // Each list is thinned on its own.
        CrossCase{"OnlyTheFirstPassesClose",
                  Visits(4000, {{10, kHomeA}, {100, kHomeB}, {2000, kHomeA}, {3000, kHomeB}}),
                  {10},
                  {2000, 3000}},
        CrossCase{"OffTheGrid", std::vector<PathPoint>(3000, kOutside), {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathFile, LegacyLoopCrossesItselfOnce) {
    // Right along the middle, up, back left and down through the first run at x = 500 px.
    std::vector<PathPoint> points =
        LegacyPoints({{100, 400}, {800, 400}, {800, 100}, {500, 100}, {500, 700}});
    auto [later, first] = KMetaData::CalculatePathCrosses(points, 320);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(later.size(), 1u);
    // Both passes of one grid cell (0.043 world units wide), near where the guides cross.
    const PathPoint &a = points[size_t(first[0])], &b = points[size_t(later[0])];
    // The limit is the diagonal of one cell, 0.043 times the square root of 2, the farthest apart
    // two points in the same cell can be.
    EXPECT_LT(std::hypot(a[0] - b[0], a[1] - b[1]), 0.061f);
    // Pixel (500, 400) is (-1.83, -0.16) in world units. The margin is wide because the curve is
    // rounded at its guides and need not pass exactly where the straight lines between them would
    // meet.
    EXPECT_LT(std::hypot(a[0] - (500 * 0.01f - 6.83f), a[1] - (3.84f - 400 * 0.01f)), 0.3f);
    EXPECT_LT(first[0] + 1000, later[0]);
}

// --- crossings between two paths -----------------------------------------------------------

TEST(PathFile, TwoPathsCrossingAddToBoth) {
    KLevelPath horizontal, vertical;
    horizontal.pathCordinatesArray = Line({-5, 0}, {5, 0});
    vertical.pathCordinatesArray = Line({0.5f, -3}, {0.5f, 3});
    // The lines really meet at i 5500 and j 3000. The hits lie 120 indexes apart, so 5520 is the
    // nearest one to 5500. As 5520 is above 3000, the horizontal path gets it in its backward list
    // and the vertical one gets 3000 in pathCrosses.
    KMetaData::CalculateMultiPathCrosses(horizontal, vertical);
    // Hits at i 5400, 5520, 5640 by j 2880, 3000, 3120; the middle one of the group is taken.
    EXPECT_EQ(horizontal.pathCrossesBackward, std::vector<int32_t>{5520});
    EXPECT_EQ(vertical.pathCrosses, std::vector<int32_t>{3000});
    EXPECT_TRUE(horizontal.pathCrosses.empty());
    EXPECT_TRUE(vertical.pathCrossesBackward.empty());

    // The later index goes to the path that reaches the crossing later.
    KLevelPath shortOne, longOne;
    // The meeting point is about index 1000 here and about 6000 on the long path, so the backward
    // entry now goes to the second argument: the indexes decide, not the order of the arguments.
    shortOne.pathCordinatesArray = Line({-1, 0}, {1, 0});
    longOne.pathCordinatesArray = Line({0, -6}, {0, 1});
    KMetaData::CalculateMultiPathCrosses(shortOne, longOne);
    EXPECT_EQ(longOne.pathCrossesBackward.size(), 1u);
    EXPECT_EQ(shortOne.pathCrosses.size(), 1u);
    EXPECT_NEAR(longOne.pathCordinatesArray[size_t(longOne.pathCrossesBackward[0])][1], 0.f, 0.2f);
}

TEST(PathFile, TwoPathsCrossingTwiceGiveTwoGroups) {
    KLevelPath zigzag, line;
    std::vector<PathPoint> down = Line({-3, 1}, {-1, -1}), up = Line({-1, -1}, {1, 1});
    zigzag.pathCordinatesArray = down;
    // Skips the first point of the second leg, which equals the last point of the first; keeping
    // it would put two points in the same place.
    zigzag.pathCordinatesArray.insert(zigzag.pathCordinatesArray.end(), up.begin() + 1, up.end());
    line.pathCordinatesArray = Line({-4, 0}, {4, 0});
    KMetaData::CalculateMultiPathCrosses(zigzag, line);
    // The zigzag meets the line near index 1414 against 2000 and again near 4242 against 4000, so
    // its two crossings fall into different lists. Joining the lists checks the total without
    // depending on which list holds which.
    std::vector<int32_t> all = zigzag.pathCrosses;
    all.insert(all.end(), zigzag.pathCrossesBackward.begin(), zigzag.pathCrossesBackward.end());
    ASSERT_EQ(all.size(), 2u);
    for (int32_t i : all) EXPECT_NEAR(zigzag.pathCordinatesArray[size_t(i)][1], 0.f, 0.2f);
    EXPECT_EQ(line.pathCrosses.size() + line.pathCrossesBackward.size(), 2u);
}

TEST(PathFile, PathsApartHaveNoCrossings) {
    KLevelPath a, b;
    a.pathCordinatesArray = Line({-5, 1}, {5, 1});
    b.pathCordinatesArray = Line({-5, -1}, {5, -1});
    KMetaData::CalculateMultiPathCrosses(a, b);
    EXPECT_TRUE(a.pathCrosses.empty() && a.pathCrossesBackward.empty());
    EXPECT_TRUE(b.pathCrosses.empty() && b.pathCrossesBackward.empty());
}

// --- the points the chains' moves read ---------------------------------------------------

TEST(PathFile, MovePointsAreThePathsPointsThroughEveryReplacement) {
    KLevelPath path;
    // Compares the bytes and not the values, so even -0.0 in place of 0.0 counts as wrong.
    // Mismatches are counted and reported once per replacement instead of once per point.
    auto expectSame = [&path](const char* when) {
        SCOPED_TRACE(when);
        const auto& points = path.pathCordinatesArray;
        size_t wrong = 0;
        for (size_t i = 0; i < points.size(); ++i)
            if (std::memcmp(path.MovePoint(static_cast<int32_t>(i)).data(), points[i].data(), sizeof(PathPoint)) != 0)
                ++wrong;
        EXPECT_EQ(wrong, 0u) << "of " << points.size();
    };
    // Lengths that are not a whole number of marbles, one shorter than a marble, and a copy of
    // the same length with other points (a new array at once, as a level load gives it).
    path.pathCordinatesArray = Line({-1, 0}, {1.3f, 0.4f});
    expectSame("first");
    path.pathCordinatesArray = Line({0, -2}, {0, 3});
    expectSame("longer");
    path.pathCordinatesArray = Line({0, 0}, {0.01f, 0.003f});
    expectSame("shorter than a marble");
    const size_t length = path.pathCordinatesArray.size();
    std::vector<PathPoint> other(length);
    // Every point differs from the previous content while the length stays equal, so a change of
    // path cannot be recognised by its size alone.
    for (size_t i = 0; i < length; ++i) other[i] = {float(i), -float(i), 0.5f * float(i)};
    path.pathCordinatesArray = std::move(other);
    expectSame("same length, other points");
    const std::vector<PathPoint> more = Line({1, 1}, {2, 2});
    // Here the existing points stay as they were and only the end is new, so the added part has to
    // show up in MovePoint too.
    path.pathCordinatesArray.insert(path.pathCordinatesArray.end(), more.begin(), more.end());
    expectSame("grown in place");
}

}  // namespace
