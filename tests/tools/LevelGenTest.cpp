/*
 * Tests the level generator from single shapes up to whole folders of descriptions. The shape and
 * geometry tests check waypoints, splines and crossings on small paths whose answers can be worked
 * out by hand. The generator tests write descriptions into a temporary folder, build the output
 * files in memory, and then compare, write or expect a refusal. One test also builds from the
 * project's own descriptions and compares the result with the shipped assets, so it fails when
 * those are out of step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Generator.h"
#include "PathDescription.h"
#include "PathGeometry.h"
#include "PathShapes.h"
#include "support/EngineFixture.h"
#include "SourceDirs.h"

namespace {

using engine::Json;
using levelgen::Generator;
using levelgen::PathDescription;
using levelgen::PathGeometry;
using levelgen::PathShapes;

// Samples a straight line about every 0.001 units, both ends included, so an index in the result
// is roughly the distance from the start in thousandths. The ends must lie further apart than one
// step, since a count of zero would be divided by.
std::vector<PathGeometry::PathPoint> Line(engine::Vector2 from, engine::Vector2 to) {
    std::vector<PathGeometry::PathPoint> out;
    int n = int(engine::Vector2::Distance(from, to) / 0.001f);
    for (int i = 0; i <= n; ++i) {
        engine::Vector2 p = from + (to - from) * (float(i) / float(n));
        out.push_back({p.x, p.y, 0});
    }
    return out;
}

TEST(PathShapesTest, SplinePassesThroughEveryWaypointWithOneModePerJoint) {
    std::vector<engine::Vector2> w = {{0, 0}, {1, 0.5f}, {2, 0}, {3, -0.5f}};
    BallPath path = PathShapes::SplineThrough(w);
    // Four waypoints make three curve pieces of three points each plus the starting point, 10 in
    // all. Waypoint i therefore sits at index 3 * i, with the control points between. The sizes
    // are asserted first because the loop indexes by them.
    ASSERT_EQ(path.points.size(), 3 * (w.size() - 1) + 1);
    ASSERT_EQ(path.modes.size(), w.size());
    for (size_t i = 0; i < w.size(); ++i) {
        EXPECT_FLOAT_EQ(path.points[3 * i].x, w[i].x);
        EXPECT_FLOAT_EQ(path.points[3 * i].y, w[i].y);
        EXPECT_EQ(path.points[3 * i].z, 0.0f);
    }
    EXPECT_EQ(path.modes.front(), 0);
    EXPECT_EQ(path.modes[1], 1);
}

// Each shape gives the crossings it is drawn for, and the file stores exactly those.
TEST(PathShapesTest, ShapesCrossThemselvesAsDesigned) {
    struct Case {
        const char* spec;
        size_t crossings;
    } cases[] = {
        {R"({"shape": "spiral", "center": [0, 0], "rx": 6, "ry": 3.3, "inner": 0.45, "turns": 1.8})", 0},
        {R"({"shape": "serpentine", "left": -6, "right": 6, "top": 3, "bottom": 0, "rows": 3})", 0},
        {R"({"shape": "trochoid", "from": [-6, 2], "to": [6, 2], "loops": 3, "radius": 1.1})", 3},
        {R"({"shape": "eight", "center": [0, 0], "rx": 6, "ry": 3, "laps": 0.85, "start": -70})", 1},
        {R"({"shape": "chain", "parts": [{"shape": "points", "points": [[-6, 0], [0, 0]]},
             {"shape": "arc", "center": [0, 1], "rx": 1, "ry": 1, "start": -90, "sweep": 300}]})", 0},
    };
    for (const auto& c : cases) {
        // Wraps the bare shape into a full description with one path and a shooter place, so it
        // goes through the same reader as a real path file. The chain's arc starts at -90 degrees
        // on a unit circle around (0, 1), which is (0, 0), exactly where its line ends.
        auto elements = PathDescription::Read(Json{{"paths", Json::array({Json::parse(c.spec)})},
                                                   {"shooter", Json::array({Json::array({0, 0})})}});
        ASSERT_TRUE(elements.ok()) << c.spec << ": " << elements.error();
        const BallPath& path = elements->paths.at(0);
        EXPECT_EQ(path.intersectionsForward.size(), c.crossings) << c.spec;
        // Each crossing has one entry in both lists, at the same position. The forward entry is
        // the earlier pass, so it must be the smaller one.
        ASSERT_EQ(path.intersectionsBackward.size(), path.intersectionsForward.size());
        for (size_t i = 0; i < path.intersectionsForward.size(); ++i)
            EXPECT_LT(path.intersectionsForward[i], path.intersectionsBackward[i]);
    }
}

TEST(PathShapesTest, BadShapesAreRefusedWithTheReason) {
    // All of these are valid JSON, so the refusal comes from the shape reader: an unknown shape,
    // missing members, a single point, a trochoid of no length, and a waypoint that is not a pair.
    const char* bad[] = {
        R"({"shape": "wiggle"})",
        R"({"shape": "spiral", "rx": 6})",
        R"({"shape": "points", "points": [[1, 1]]})",
        R"({"shape": "trochoid", "from": [0, 0], "to": [0, 0], "loops": 2, "radius": 1})",
        R"({"shape": "points", "points": [[1, 1], "x"]})",
    };
    for (const char* spec : bad) EXPECT_FALSE(PathShapes::Waypoints(Json::parse(spec)).ok()) << spec;
}

TEST(PathGeometryTest, CrossingOfTwoLinesIsPlacedOnBothPasses) {
    auto a = Line({-2, 0}, {2, 0});
    auto b = Line({0, -2}, {0, 2});
    auto crossings = PathGeometry::CrossingsBetween(a, b);
    ASSERT_EQ(crossings.size(), 1u);
    // Both lines start 2 units before the origin, which is about sample 2000 on each. The
    // tolerance covers the rounding down of the sample count.
    EXPECT_NEAR(crossings[0].first, 2000, 2);
    EXPECT_NEAR(crossings[0].later, 2000, 2);
    EXPECT_NEAR(crossings[0].angle, 90.0f, 0.5f);
}

TEST(PathGeometryTest, PassesCloseAlongThePathAreNoCrossing) {
    // Out and straight back: the passes touch, but only 0.4 units of path apart at the turn.
    auto out = Line({0, 0}, {0.2f, 0});
    auto back = Line({0.2f, 0}, {0.1f, 0.05f});
    auto down = Line({0.1f, 0.05f}, {0.1f, -1});
    // The pieces must be joined in the order they are travelled, because the gap between two
    // passes is counted along the joined path.
    back.insert(back.end(), down.begin(), down.end());
    out.insert(out.end(), back.begin(), back.end());
    // The passes meet at (0.1, 0): first near sample 100, then again after about 100 more to the
    // turn, 112 back and 50 down, near sample 362. That gap of about 260 is below 1000 and is
    // ignored, but above 100 and counted.
    EXPECT_TRUE(PathGeometry::SelfCrossings(out, 1000).empty());
    EXPECT_EQ(PathGeometry::SelfCrossings(out, 100).size(), 1u);
}

class GeneratorTest : public ::testing::Test {
protected:
    testsupport::TempDir source;
    // Replaces a file of the same name. The stream is a temporary that closes at the end of its
    // statement, so the text is on disk before the generator reads it.
    void Put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(source.path() / name).parent_path());
        std::ofstream(source.path() / name) << text;
    }
    // Writes levels 1 to count, all on path 1, along with that path. Levels above count are left
    // in place, and a removed or changed one is restored, which the refusal test uses between its
    // steps.
    void Levels(int count) {
        for (int n = 1; n <= count; ++n)
            Put("level" + std::to_string(n) + ".json",
                R"({"type": "destroy_all", "path": 1, "colors": ["red", "blue"], "speed": 20, "start": 10, "feed": 20, "runs": [1, 2]})");
        Put("paths/path1.json",
            R"({"paths": [{"shape": "points", "points": [[-6, 0], [6, 0]]}], "shooter": [[0, -2]]})");
    }
};

TEST_F(GeneratorTest, TheSameDescriptionsGiveTheSameBytesAndTheShippedFilesMatchTheirs) {
    Levels(10);
    auto first = Generator::FromFolder(source.path().string());
    auto second = Generator::FromFolder(source.path().string());
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok());
    // Compares every file name and its text, so output that depended on chance or on the time
    // would show up here.
    EXPECT_EQ(first->files, second->files);
    EXPECT_EQ(first->files.count("LevelsDataJSON/levelsData1_ux1.json"), 1u);
    EXPECT_NE(first->files.at("ChapterLevelData.json").find("\"levelCount\": 10"), std::string::npos);

    auto shipped = Generator::FromFolder(MARBLE_LEVELGEN_SOURCE);
    ASSERT_TRUE(shipped.ok()) << shipped.error();
    std::vector<std::string> none;
    EXPECT_EQ(Generator::Differences(shipped->files, std::string(MARBLE_ASSETS_DIR) + "/Resources/Game"), none)
        << "run levelgen after changing a description";
}

TEST_F(GeneratorTest, WritingRemovesFilesTheBuildNoLongerHas) {
    Levels(10);
    auto build = Generator::FromFolder(source.path().string());
    ASSERT_TRUE(build.ok());
    testsupport::TempDir out;
    std::filesystem::create_directories(out.path() / "LevelsJSON");
    // Named like a generated level but beyond the ten of this build, so writing has to remove it.
    // The text file beside it matches no generated name and has to stay.
    std::ofstream(out.path() / "LevelsJSON/level11.json") << "{}";
    std::ofstream(out.path() / "LevelsJSON/notes.txt") << "kept";
    ASSERT_TRUE(Generator::Write(build->files, out.path().string()).ok());
    EXPECT_FALSE(std::filesystem::exists(out.path() / "LevelsJSON/level11.json"));
    EXPECT_TRUE(std::filesystem::exists(out.path() / "LevelsJSON/notes.txt"));
    // The kept text file does not count as a difference either.
    EXPECT_TRUE(Generator::Differences(build->files, out.path().string()).empty());
}

TEST_F(GeneratorTest, BrokenSetsOfDescriptionsAreRefused) {
    Levels(9);  // 9 is no map-part boundary
    EXPECT_FALSE(Generator::FromFolder(source.path().string()).ok());
    Levels(10);
    std::filesystem::remove(source.path() / "level4.json");
    EXPECT_FALSE(Generator::FromFolder(source.path().string()).ok());
    // Restores level 4, so the next refusal can only come from the file written after it.
    Levels(10);
    Put("level4.json", R"({"type": "sprint", "path": 1})");
    EXPECT_FALSE(Generator::FromFolder(source.path().string()).ok());
    Put("level4.json", R"({"type": "timed", "path": 2})");
    auto missingPath = Generator::FromFolder(source.path().string());
    ASSERT_FALSE(missingPath.ok());
    // The message is checked because this short description also leaves out colours and speed; a
    // bare refusal would not show that the path was the reason.
    EXPECT_NE(missingPath.error().find("names path 2"), std::string::npos);
}

}  // namespace
