/*
 * Breaks one sound level in many small ways and expects the level checks to name each fault. A
 * fixture builds the level in memory from a path description, and its checks are joined into one
 * list of problem texts. The parameterised test applies one fault to a new fixture and searches
 * that list for a piece of the expected message. The remaining tests call single checks directly:
 * the roles fixed to certain level numbers, the colours, and the two run-out distances, whose sums
 * are written out as arithmetic series.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelChecks.h"
#include "PathDescription.h"
#include "foundation/KGameSettings.h"

namespace {

using engine::Json;
using levelcheck::BuiltPathFile;
using levelcheck::LevelChecks;
using levelcheck::LoadedLevel;
using levelgen::PathDescription;

// Builds the path file in memory from a JSON description. The computed and the stored crossings
// are both filled from the same lists, so they agree until a case changes one side.
BuiltPathFile FileOf(const char* description) {
    BuiltPathFile file;
    file.isSpline = true;
    auto elements = PathDescription::Read(Json::parse(description));
    EXPECT_TRUE(elements.ok()) << elements.error();
    file.elements = *elements;
    for (const BallPath& path : file.elements.paths) {
        levelcheck::BuiltPath built;
        built.points = PathDescription::PointsOf(path);
        built.pathCrosses = built.storedForward = path.intersectionsForward;
        built.pathCrossesBackward = built.storedBackward = path.intersectionsBackward;
        file.paths.push_back(built);
    }
    return file;
}

// A plain level on a long serpentine that passes every check; each case breaks one thing.
struct Fixture {
    // The raw string is a complete description: one path and one shooter place, (0, -2.3), below
    // the path's bottom row at 0.5.
    BuiltPathFile file = FileOf(
        R"({"paths": [{"shape": "serpentine", "left": -6.3, "right": 6.3, "top": 3.3, "bottom": 0.5, "rows": 3}],
            "shooter": [[0, -2.3]]})");
    LoadedLevel level;
    Fixture() {
        level.number = 12;
        level.record.levelIndex = 12;
        level.record.typeOfballs = {KBallType::red, KBallType::blue, KBallType::green};
        level.record.randomesFactorForBallsInPath = {1, 2, 2, 3};
        level.record.speedOfBallInPath = 22;
        level.record.speedOfBallShot = 11;
        level.record.numberOfBallOnStartInit = 15;
        level.record.timeForInsertingBalls = 30;
        level.entry.levelType = LevelType::DESTROY_ALL;
        level.entry.scoreStars = {1000, 2000, 3000};
        // This points at the fixture's own file, so a later change to file is seen through the
        // level too. A copied Fixture would still point at the file of the one it was copied from,
        // so each test builds its own.
        level.paths = &file;
    }
    std::vector<std::string> Problems() {
        auto out = LevelChecks::All(level);
        // The list takes the checks as plain function pointers, which works because both have the
        // same signature. A check with other parameters has to be called on its own.
        for (auto check : {LevelChecks::Geometry, LevelChecks::Crossings}) {
            auto found = check(file);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
};

TEST(LevelChecksTest, ASoundLevelHasNoProblems) {
    Fixture f;
    // Comparing with an empty vector, instead of asking empty(), makes a failure print the
    // problems that were found.
    EXPECT_EQ(f.Problems(), std::vector<std::string>());
}

// One test per fault: the checks sample the paths finely, and the whole table in one test ran past
// ctest's time limit on a loaded machine.
struct FaultCase {
    // A piece of the problem text, not the whole message, so numbers and names around it may
    // change.
    const char* expected;
    std::function<void(Fixture&)> breakIt;
};

// Each entry changes only what its fault needs. The stored-crossings case alters the stored lists
// and leaves the computed ones, so the two disagree; the two collision-zone cases alter the
// computed lists instead. With level number 12 and levelIndex 13, the expected text is "record
// says it is level 13".
const FaultCase kFaultCases[] = {
        {"two or more colours", [](Fixture& f) { f.level.record.typeOfballs = {KBallType::red}; }},
        {"which is no colour", [](Fixture& f) { f.level.record.typeOfballs.push_back(KBallType::skull_ball); }},
        {"run weights must rise from 1", [](Fixture& f) { f.level.record.randomesFactorForBallsInPath = {2, 3}; }},
        {"too short for its start", [](Fixture& f) { f.level.record.numberOfBallOnStartInit = 50; }},
        {"too short for its speed", [](Fixture& f) { f.level.record.speedOfBallInPath = 40; }},
        {"star scores", [](Fixture& f) { f.level.entry.scoreStars = {3000, 2000, 1000}; }},
        {"a timed level has no time", [](Fixture& f) { f.level.entry.levelType = LevelType::TIMED; }},
        {"the boss needs", [](Fixture& f) { f.level.entry.levelType = LevelType::VIZOZUD; }},
        {"gems before their tutorial in level 241", [](Fixture& f) { f.level.record.gemCount = 2; }},
        {"record says it is level 13", [](Fixture& f) { f.level.record.levelIndex = 13; }},
        {"hole is off screen", [](Fixture& f) { f.file.paths[0].points.back() = {6.7f, 0.5f, 0}; }},
        {"from the shooter", [](Fixture& f) { f.file.elements.shooterPositions = {{0, 1.1f}}; }},
        // Past the board's edge, where the camera leaves the HUD's bands.
        {"its hole lies under the HUD's top bar in landscape",
         [](Fixture& f) { f.file.paths[0].points.back() = {0, 4.4f, 0}; }},
        {"shooter place 1 lies under the HUD's goal bar in landscape",
         [](Fixture& f) { f.file.elements.shooterPositions = {{-7.4f, -2.3f}}; }},
        {"stored crossings are not where",
         [](Fixture& f) { f.file.paths[0].storedForward = {5000}, f.file.paths[0].storedBackward = {20000}; }},
        {"collision zone of its entrance",
         [](Fixture& f) { f.file.paths[0].pathCrosses = {1200}, f.file.paths[0].pathCrossesBackward = {20000}; }},
        {"share a collision zone",
         [](Fixture& f) { f.file.paths[0].pathCrosses = {8000, 9000}, f.file.paths[0].pathCrossesBackward = {20000, 30000}; }},
};

class LevelFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelFaultTest, EachFaultIsReported) {
    const FaultCase& c = GetParam();
    Fixture f;
    c.breakIt(f);
    auto problems = f.Problems();
    bool found = false;
    // One matching problem is enough. A broken value may upset several checks at once, and the
    // extra messages do not fail the case.
    for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" among " << ::testing::PrintToString(problems);
}

// Every table entry becomes a separate test, numbered by its position, so inserting an entry in
// the middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(LevelChecksTest, LevelFaultTest, ::testing::ValuesIn(kFaultCases));

TEST(LevelChecksTest, LevelsWithFixedRolesMustPlayThem) {
    Fixture first;
    // The number and the record's index move together, so that the level does not also disagree
    // with itself about which one it is.
    first.level.number = first.level.record.levelIndex = KGameSettings::firstVizozudLevel;
    auto roles = LevelChecks::Roles(first.level);
    // Must stop the test here, because roles[0] does not exist in an empty list.
    ASSERT_FALSE(roles.empty());
    EXPECT_NE(roles[0].find("first boss level"), std::string::npos);

    Fixture timed;  // level 11 shows the timed tutorial
    timed.level.number = timed.level.record.levelIndex = 11;
    EXPECT_FALSE(LevelChecks::Roles(timed.level).empty());
    timed.level.entry.levelType = LevelType::TIMED;
    timed.level.record.timeToCompleteLevel = 60;
    EXPECT_TRUE(LevelChecks::Roles(timed.level).empty());

    Fixture early;  // a timed level before its tutorial
    early.level.number = early.level.record.levelIndex = 4;
    early.level.entry.levelType = LevelType::TIMED;
    early.level.record.freezeAveragePercents = {10, 0, 0, 0};
    // Two settings were changed, the type and the freeze percentage, yet exactly one problem is
    // expected from this check.
    EXPECT_EQ(LevelChecks::Roles(early.level).size(), 1u);

    Fixture scripted;  // level 1's first marbles are red and blue only
    scripted.level.number = scripted.level.record.levelIndex = 1;
    scripted.level.record.typeOfballs = {KBallType::red, KBallType::green};
    EXPECT_FALSE(LevelChecks::Colours(scripted.level).empty());
}

TEST(LevelChecksTest, StartRunOutCountsTheRushAndTheSlowDown) {
    KLevel builtIn;  // speed 0: from 500 down to 30 by 10 a step, one marble
    builtIn.numberOfBallOnStartInit = 1;
    // The terms run 500, 490, ..., 40, which is 47 steps with a mean of 270, so 12690. The step
    // that reaches 30 adds nothing, and a single marble adds no rush distance.
    EXPECT_EQ(LevelChecks::StartRunOut(builtIn), (500 + 40) / 2 * 47);
    KLevel own;
    own.speedOfBallInPath = 20;  // 300 down to 20, after 10 marbles
    own.numberOfBallOnStartInit = 10;
    // Ten marbles count as nine spacings of 640, or 5760. The slow-down adds 300, 290, ..., 30,
    // which is 28 steps with a mean of 165, or 4620, for 10380 in all.
    EXPECT_EQ(LevelChecks::StartRunOut(own), 9 * 640 + (300 + 30) / 2 * 28);
}

TEST(LevelChecksTest, SpeedUpRunOutGrowsWithTheSquareOfTheSpeed) {
    KLevel slow;
    slow.speedOfBallInPath = 10;  // after 15 % of the path: 212, 204, ..., 12
    // The first 6000 is 15 % of 40000. From 212 down to 12 by 8 there are 26 terms with a mean of
    // 112, so 2912 more.
    EXPECT_EQ(LevelChecks::SpeedUpRunOut(slow, 40000), 6000 + (212 + 12) / 2 * 26);
    KLevel fast = slow;
    fast.speedOfBallInPath = 33;  // 718 down to 38: nearly to the hole of the same path
    // Here 86 terms with a mean of 378 give 32508. A speed 3.3 times as high raises both the
    // number of terms and their mean, so the distance grows about elevenfold, to 38508 of the
    // 40000.
    EXPECT_EQ(LevelChecks::SpeedUpRunOut(fast, 40000), 6000 + (718 + 38) / 2 * 86);
    fast.percentageForEndingSpeedUp = 5;
    // Only the share before the slow-down changes, from 15 % to 5 % of the path; the series stays
    // the same.
    EXPECT_EQ(LevelChecks::SpeedUpRunOut(fast, 40000), 2000 + (718 + 38) / 2 * 86);
}

}  // namespace
