// The level difficulty tweaker over small fixture levels and shipped ones: its rules, the two
// tuning sets, the files it writes and the check of those files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/LevelDifficultyTweeker.h"
#include "engine/JsonRecord.h"
#include "engine/Resources.h"
#include "gameplay/KLevel.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace fs = std::filesystem;

namespace {

// Feeds level records to the tweaker and compares the files it writes, either parsed through
// Treated or byte for byte through ReadFile. Ship places a source level in a temporary assets
// folder, MakeLevelHarder treats it, and Output names the result in a second temporary folder.
// Tests of the check skip the treatment and write crafted files straight to the output folder.
// FixtureLevels redirects the assets folder to the temporary one, while the last test uses the
// base fixture to read the shipped levels.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The output and asset folders do not exist in a new temporary directory, so the parents are
    // made first. The temporary stream closes at the end of the next statement, so the text can be
    // read back as soon as this returns.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A level record of the given members beside its index.
std::string Level(int index, const std::string& members = {}) {
    // Level(20, "\"a\": 1") gives {"levelIndex": 20, "a": 1}; with no members the comma is left
    // out too, which keeps the JSON valid.
    return "{\"levelIndex\": " + std::to_string(index) + (members.empty() ? "" : ", " + members) + "}";
}

class LevelDifficultyTweekerTest : public testsupport::EngineTest {
protected:
    LevelDifficultyTweekerTest() {
        tweaker = engine::GameObject::Create("Tweaker")->AddComponent<LevelDifficultyTweeker>();
        // Points the tweaker at a folder under the test's own temporary directory, so a run never
        // writes beside the source levels.
        tweaker->outputFolder = (out.path() / "Assets" / "ModifiedLevels").string();
    }

    // The number only picks the source file's name. The index inside the text is separate and
    // decides the name of the output file.
    void Ship(int number, const std::string& text) {
        WriteFile(assets.path() / "Resources" / "Game" / "LevelsJSON" / ("level" + std::to_string(number) + ".json"), text);
    }
    fs::path Output(int index) const { return fs::path(tweaker->outputFolder) / ("level" + std::to_string(index) + ".json"); }
    // A file that does not parse is reported as a failure and a default record is returned, so the
    // caller's expectations still run without reading an empty result.
    KLevel Treated(int index) const {
        auto level = engine::JsonRecord::Parse<KLevel>(ReadFile(Output(index)));
        EXPECT_TRUE(level) << "level" << index << ".json: " << (level ? "" : level.error());
        return level ? *level : KLevel{};
    }

    testsupport::TempDir assets;
    testsupport::TempDir out;
    LevelDifficultyTweeker* tweaker = nullptr;
};

class FixtureLevels : public LevelDifficultyTweekerTest {
protected:
    // The base class is built first, so the assets directory exists when the scope takes its path,
    // and the scope is destroyed before that directory.
    FixtureLevels() : scope(assets.str()) {}
    testsupport::ScopedAssetsFolder scope;
};

TEST_F(FixtureLevels, TreatingFollowsTheRulesOfEachKindOfLevel) {
    using Expect = std::function<void(const KLevel&)>;
    // One row is a source record and a check of the treated one. Members a row leaves out keep the
    // record's defaults.
    struct Case {
        const char* name;
        int level;  // 74 is a double-path level
        std::string members;
        Expect expect;
    };
    // Holes drop by 5 but not below 8: 12 would give 7 and stops at 8, while 14 gives 9. Shares of
    // pearls and skulls grow by 10, up to 20 each and 30 together. Dragonflies grow by 3, up to
    // 15, or up to 6 on a double-path level.
    const std::vector<Case> cases = {
        {"snow hole 12 stops at the minimum", 20, "\"SnowBallHoleAverage\": 12.0",
         [](const KLevel& l) { EXPECT_EQ(l.SnowBallHoleAverage, 8); }},
        {"snow hole 14 loses 5", 21, "\"SnowBallHoleAverage\": 14.0",
         [](const KLevel& l) { EXPECT_EQ(l.SnowBallHoleAverage, 9); }},
        {"snow at its minimum leaves the gummy hole to lower", 22,
         "\"SnowBallHoleAverage\": 8.0, \"GummyHoleAverage\": 15.0",
         [](const KLevel& l) {
             // Snow has no room left below 8, so the lowering goes to the gummy hole instead: 15 -
             // 5 = 10.
             EXPECT_EQ(l.SnowBallHoleAverage, 8);
             EXPECT_EQ(l.GummyHoleAverage, 10);
         }},
        {"freeze from entry 1, then gummy up to the total", 23,
         "\"freezeAveragePercents\": [4.0, 4.0, 4.0, 4.0], \"gummyAverageShow\": 6.0",
         [](const KLevel& l) {
             // The entries go from a sum of 16 to the limit of 20, and entry 0 is left alone.
             // Gummy then has 30 - 20 = 10 to grow into.
             EXPECT_EQ(l.freezeAveragePercents, (std::vector<float>{4, 6, 5, 5}));
             EXPECT_EQ(l.gummyAverageShow, 10);
         }},
        {"freeze needs exactly four entries", 24, "\"freezeAveragePercents\": [4.0, 4.0, 4.0], \"gummyAverageShow\": 6.0",
         [](const KLevel& l) {
             // With three entries the gummy share stays as well, so the length decides over both
             // values.
             EXPECT_EQ(l.freezeAveragePercents, (std::vector<float>{4, 4, 4}));
             EXPECT_EQ(l.gummyAverageShow, 6);
         }},
        {"pearls alone are capped", 25, "\"pearlAverageShow\": 15.0",
         [](const KLevel& l) { EXPECT_EQ(l.pearlAverageShow, 20); }},
        {"two shares share the room left under the total", 26, "\"pearlAverageShow\": 12.0, \"skullAverageShow\": 12.0",
         [](const KLevel& l) {
             // 12 + 12 leaves 6 under the total of 30. Pearls take all 6 and reach 18, so nothing
             // is left for skulls.
             EXPECT_EQ(l.pearlAverageShow, 18);
             EXPECT_EQ(l.skullAverageShow, 12);
         }},
        {"dragonflies capped on a single-path level", 27, "\"dragonflyToCollect\": 14",
         [](const KLevel& l) { EXPECT_EQ(l.dragonflyToCollect, 15); }},
        {"dragonflies capped by the double-path set", 74, "\"dragonflyToCollect\": 5",
         [](const KLevel& l) { EXPECT_EQ(l.dragonflyToCollect, 6); }},
        {"the double-path set lowers holes less", 74, "\"SnowBallHoleAverage\": 12.0",
         [](const KLevel& l) { EXPECT_EQ(l.SnowBallHoleAverage, 10); }},
        {"reverse entries that are not 0 grow within their caps", 28,
         "\"powerUpArray\": {\"reverse\": [15.0, 35.0, 3.0], \"slow\": [1.0, 2.0, 3.0]}",
         [](const KLevel& l) {
             // 15 + 10 is capped at 20 and 35 + 10 at 40; the third entry does not grow. Arrays
             // under other names, such as "slow", are not touched.
             EXPECT_EQ(l.powerUpArray.at("reverse"), (std::vector<float>{20, 40, 3}));
             EXPECT_EQ(l.powerUpArray.at("slow"), (std::vector<float>{1, 2, 3}));
         }},
        {"a reverse entry of 0 stays 0", 29, "\"powerUpArray\": {\"reverse\": [0.0, 5.0]}",
         [](const KLevel& l) { EXPECT_EQ(l.powerUpArray.at("reverse"), (std::vector<float>{0, 15})); }},
        {"time bonuses shrink to their minimums, zeros included", 30,
         "\"timeToCompleteLevel\": 60.0, \"powerUpArray\": {\"plus5\": [7.0, 0.0, 9.0]}",
         [](const KLevel& l) { EXPECT_EQ(l.powerUpArray.at("plus5"), (std::vector<float>{5, 15, 9})); }},
        {"time bonuses shrink by 5 above their minimums", 31,
         "\"timeToCompleteLevel\": 60.0, \"powerUpArray\": {\"plus5\": [20.0, 30.0]}",
         [](const KLevel& l) { EXPECT_EQ(l.powerUpArray.at("plus5"), (std::vector<float>{15, 25})); }},
        {"time bonuses only on levels against the clock", 32, "\"powerUpArray\": {\"plus5\": [20.0, 30.0]}",
         [](const KLevel& l) { EXPECT_EQ(l.powerUpArray.at("plus5"), (std::vector<float>{20, 30})); }},
        {"power-ups of double-path levels stay", 74,
         "\"timeToCompleteLevel\": 60.0, \"powerUpArray\": {\"reverse\": [15.0], \"plus5\": [20.0]}",
         [](const KLevel& l) {
             // The same 15 and 20 on a single-path level would become 20 and 15, so this row fails
             // if the double-path exception is lost.
             EXPECT_EQ(l.powerUpArray.at("reverse"), (std::vector<float>{15}));
             EXPECT_EQ(l.powerUpArray.at("plus5"), (std::vector<float>{20}));
         }},
        {"the random factors gain a leading 1", 33, "\"randomesFactorForBallsInPath\": [2, 3]",
         [](const KLevel& l) { EXPECT_EQ(l.randomesFactorForBallsInPath, (std::vector<int32_t>{1, 2, 3})); }},
        {"a level without random factors gets one", 34, "",
         [](const KLevel& l) { EXPECT_EQ(l.randomesFactorForBallsInPath, (std::vector<int32_t>{1})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship(c.level, Level(c.level, c.members));
        // Must stop the test on failure: the rows for level 74 share one output file, and Treated
        // would otherwise read the result of an earlier row.
        ASSERT_TRUE(tweaker->MakeLevelHarder(c.level));
        c.expect(Treated(c.level));
    }
}

TEST_F(FixtureLevels, DoublePathLevelsAreTheListedOnes) {
    // One record is reused and only its index changes, so the answers below can come from nothing
    // but the index.
    KLevel level;
    for (int index : {64, 74, 83, 91, 95, 97, 102, 117, 118, 121, 135, 137, 155}) {
        level.levelIndex = index;
        EXPECT_TRUE(LevelDifficultyTweeker::CheckIfDoublePathLevel(level)) << index;
    }
    for (int index : {1, 66, 69, 72, 75, 78, 80}) {
        level.levelIndex = index;
        EXPECT_FALSE(LevelDifficultyTweeker::CheckIfDoublePathLevel(level)) << index;
    }
    // The single-path set comes back after a double-path level, "kept" values included.
    level.levelIndex = 74;
    // 99 is a marker that neither set contains. It survives the double-path set, which does not
    // write this limit, and is replaced by 20 when the single-path set is applied.
    tweaker->maxPearlSwapSkullValue = 99;
    tweaker->ChangeParametersIfNeeded(level);
    EXPECT_EQ(tweaker->maxDragonflyAmount, 6);
    EXPECT_EQ(tweaker->maxPearlSwapSkullValue, 99);
    level.levelIndex = 75;
    tweaker->ChangeParametersIfNeeded(level);
    EXPECT_EQ(tweaker->maxDragonflyAmount, 15);
    EXPECT_EQ(tweaker->maxPearlSwapSkullValue, 20);
    EXPECT_EQ(tweaker->frozenStartIndex, 1);
}

// Compares whole texts, because a parse and a reprint could turn 0.0880 or 1e1 into another
// spelling of the same number and no check on values would notice.
TEST_F(FixtureLevels, UnnamedMembersKeepTheirTextAndTheFileIsNamedAfterTheRecord) {
    // Number spellings the game's own writer would not produce.
    const std::string text =
        "{\n  \"levelIndex\": 41,\n  \"chakraSpeedIncrease\": 0.0880,\n  \"speedOfBallInPath\": 1e1,\n"
        "  \"SnowBallHoleAverage\": 14,\n  \"typeOfballs\": [1,2],\n  \"dragonflyToCollect\": 3\n}\n";
    // The file is level40.json but the record says 41, so the result must appear as level41.json
    // and not as level40.json.
    Ship(40, text);
    ASSERT_TRUE(tweaker->MakeLevelHarder(40));
    EXPECT_FALSE(fs::exists(Output(40)));
    // Three edits are expected: the snow hole 14 - 5 = 9, dragonflies 3 + 3 = 6, and the missing
    // random factors added as the last member, in the two-space indent of the others.
    const std::string expected =
        "{\n  \"levelIndex\": 41,\n  \"chakraSpeedIncrease\": 0.0880,\n  \"speedOfBallInPath\": 1e1,\n"
        "  \"SnowBallHoleAverage\": 9,\n  \"typeOfballs\": [1,2],\n  \"dragonflyToCollect\": 6,\n"
        "  \"randomesFactorForBallsInPath\": [1]\n}\n";
    EXPECT_EQ(ReadFile(Output(41)), expected);
}

TEST_F(FixtureLevels, ASecondRunReplacesEachFile) {
    Ship(50, Level(50, "\"dragonflyToCollect\": 2"));
    ASSERT_TRUE(tweaker->MakeLevelHarder(50));
    EXPECT_EQ(Treated(50).dragonflyToCollect, 5);
    Ship(50, Level(50, "\"dragonflyToCollect\": 7"));
    ASSERT_TRUE(tweaker->MakeLevelHarder(50));
    EXPECT_EQ(Treated(50).dragonflyToCollect, 10);
    // A run that started from its own earlier output would have put a second 1 in front; a single
    // 1 shows that it starts from the source again.
    EXPECT_EQ(Treated(50).randomesFactorForBallsInPath, (std::vector<int32_t>{1}));
}

TEST_F(FixtureLevels, StartTreatsTheRangeAndTheListOneLevelAFrame) {
    for (int n : {5, 6, 10, 12}) Ship(n, Level(n, "\"dragonflyToCollect\": 1"));
    // The end is exclusive, so 5 to 7 means levels 5 and 6. In the list the entry that is not a
    // number is skipped, which leaves 10 and 12.
    tweaker->startLevel = 5;
    tweaker->endLevel = 7;
    tweaker->levelList = "10,x,12";
    tweaker->change = true;
    EXPECT_EQ(LevelDifficultyTweeker::ParseLevelList("10,x,12"), (std::vector<int32_t>{10, 12}));
    // The first frame only starts the run and writes nothing. The range and the list then advance
    // side by side, so 5 and 10 both appear in the second frame, before 6 and 12.
    Frames(1);  // Start
    EXPECT_FALSE(tweaker->Finished());
    EXPECT_FALSE(fs::exists(Output(5)));
    Frames(1);
    EXPECT_TRUE(fs::exists(Output(5)));
    EXPECT_TRUE(fs::exists(Output(10)));
    EXPECT_FALSE(fs::exists(Output(6)));
    EXPECT_FALSE(fs::exists(Output(12)));
    Frames(3);
    EXPECT_TRUE(tweaker->Finished());
    for (int n : {5, 6, 10, 12}) EXPECT_EQ(Treated(n).dragonflyToCollect, 4) << n;
    // The list names single levels: 11 lies between 10 and 12 but is not treated.
    EXPECT_FALSE(fs::exists(Output(11)));
}

TEST_F(FixtureLevels, AMissingLevelIsLoggedAndTheRunGoesOn) {
    Ship(8, Level(8));
    // JSON cut off after the key, so this level exists but cannot be parsed, whereas level 7 has
    // no file at all. Both must give false and one logged error each.
    Ship(9, "{\"levelIndex\": ");
    EXPECT_FALSE(tweaker->MakeLevelHarder(7));
    EXPECT_FALSE(tweaker->MakeLevelHarder(9));
    EXPECT_TRUE(tweaker->MakeLevelHarder(8));
    EXPECT_EQ(log.CountContaining("Level 7 not treated", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Level 9 not treated", engine::LogLevel::Error), 1);
    // A failed treatment leaves no output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(Output(9)));
}

// Each crafted file breaks one rule; the messages come in the table's order.
TEST_F(FixtureLevels, TheCheckLogsEveryBrokenLimitInOrder) {
    struct Case {
        const char* members;
        const char* message;
    };
    // Nearly every row is just past its limit: 6 + 6 + 6 + 3 = 21 against 20 for freeze, 20 + 11 =
    // 31 against 30 with gummy, and 11 + 10 + 10 = 31 against 30 for the three shares. Reverse and
    // time have two rows each because each of their first two entries has its own limit and its
    // own message.
    const std::vector<Case> cases = {
        {"\"freezeAveragePercents\": [6.0, 6.0, 6.0, 3.0]", "Freeze greater in level "},
        {"\"SnowBallHoleAverage\": 7.0", "SnowHole lower in level "},
        {"\"GummyHoleAverage\": 7.0", "Gummy hole lower in level "},
        {"\"powerUpArray\": {\"reverse\": [21.0, 40.0]}", "Reverse greater in level "},
        {"\"powerUpArray\": {\"reverse\": [20.0, 41.0]}", "Reverse greater in level "},
        {"\"powerUpArray\": {\"plus5\": [4.0, 15.0]}", "Time lower in level "},
        {"\"powerUpArray\": {\"plus5\": [5.0, 14.0]}", "Time lower in level "},
        {"\"gummyAverageShow\": 21.0", "Gummy greater in level "},
        {"\"freezeAveragePercents\": [5.0, 5.0, 5.0, 5.0], \"gummyAverageShow\": 11.0", "Gummy + Freeze greater in level "},
        {"\"pearlAverageShow\": 21.0", "Pearl greater in level "},
        {"\"skullAverageShow\": 21.0", "Skull greater in level "},
        {"\"SwapColorBallPercentage\": 21.0", "Swap greater in level "},
        {"\"pearlAverageShow\": 11.0, \"skullAverageShow\": 10.0, \"SwapColorBallPercentage\": 10.0",
         "Swap + pearl + skull greater in level "},
        {"\"dragonflyToCollect\": 16", "Dragonfly greater in level "},
    };
    int n = 100;
    for (const Case& c : cases) {
        WriteFile(Output(n), Level(n, c.members));
        // The range is half open, so n to n + 1 checks one level. Exactly one message also proves
        // that members absent from the file, such as the hole averages, are not reported as too
        // low.
        EXPECT_EQ(tweaker->CheckModifiedLevels(n, n + 1), std::vector<std::string>{c.message + std::to_string(n)})
            << c.members;
        ++n;
    }
    // The row for the three shares is the thirteenth, and counting starts at 100, so its level is
    // 112. Messages are logged as errors as well as returned.
    EXPECT_EQ(log.CountContaining("Swap + pearl + skull greater in level 112", engine::LogLevel::Error), 1);

    // Every limit broken at once, and a single-path level within all of them.
    WriteFile(Output(120),
              Level(120, "\"freezeAveragePercents\": [10.0, 10.0, 1.0, 0.0], \"SnowBallHoleAverage\": 1.0, "
                         "\"GummyHoleAverage\": 1.0, \"powerUpArray\": {\"reverse\": [30.0, 50.0], \"plus5\": [1.0, 1.0]}, "
                         "\"gummyAverageShow\": 25.0, \"pearlAverageShow\": 25.0, \"skullAverageShow\": 25.0, "
                         "\"SwapColorBallPercentage\": 25.0, \"dragonflyToCollect\": 20"));
    // Every value sits exactly on its limit: freeze adds up to 20 and to 30 with gummy, pearls and
    // skulls to 30. None may be reported, so the limits themselves are allowed.
    WriteFile(Output(122), Level(122, "\"freezeAveragePercents\": [5.0, 5.0, 5.0, 5.0], \"gummyAverageShow\": 10.0, "
                                      "\"SnowBallHoleAverage\": 8.0, \"powerUpArray\": {\"reverse\": [20.0, 40.0], "
                                      "\"plus5\": [5.0, 15.0]}, \"pearlAverageShow\": 20.0, \"skullAverageShow\": 10.0, "
                                      "\"dragonflyToCollect\": 15"));
    std::vector<std::string> expected;
    for (const Case& c : cases) expected.push_back(c.message + std::string("120"));
    // The range takes in 121, which has no file and must add nothing to the list, and 122, which
    // is within its limits. That leaves the messages of 120 alone, with reverse and time appearing
    // twice.
    EXPECT_EQ(tweaker->CheckModifiedLevels(120, 123), expected);
}

TEST_F(FixtureLevels, TheCheckUsesTheDoublePathSetWithItsKeptPowerUpLimits) {
    // Seven dragonflies are too many here, where the limit is 6, but fine for level 75, where it
    // is 15. The reverse limit of 20 still applies to a double-path level, although the treatment
    // leaves its power-ups alone.
    WriteFile(Output(74), Level(74, "\"dragonflyToCollect\": 7, \"powerUpArray\": {\"reverse\": [21.0]}"));
    WriteFile(Output(75), Level(75, "\"dragonflyToCollect\": 7"));
    EXPECT_EQ(tweaker->CheckModifiedLevels(74, 76),
              (std::vector<std::string>{"Reverse greater in level 74", "Dragonfly greater in level 74"}));
}

TEST_F(FixtureLevels, TheCheckRunsAtStartWithoutWaitingForTheTreatment) {
    Ship(60, Level(60, "\"dragonflyToCollect\": 14"));
    // An earlier run's file over the limit, and a level not treated yet.
    WriteFile(Output(60), Level(60, "\"dragonflyToCollect\": 30"));
    tweaker->startLevel = 60;
    tweaker->endLevel = 62;
    tweaker->change = true;
    tweaker->check = true;
    // One frame is enough for the check but not for the treatment, so the messages below concern
    // the old file with 30 dragonflies and not the result of this run.
    Frames(1);
    EXPECT_EQ(log.CountContaining("Dragonfly greater in level 60", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("Level 61 not checked"), 1);
    Frames(3);
    // The old file has been replaced from the source by now: 14 + 3 is capped at 15.
    EXPECT_EQ(Treated(60).dragonflyToCollect, 15);
    // Level 61 has no source file either, so its treatment cannot succeed, and the run must still
    // come to an end.
    EXPECT_TRUE(tweaker->Finished());
}

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    // The text must occur exactly once, or an edit could land on another member with the same
    // value. When nothing is found, at + 1 wraps round to 0 and the second search finds nothing as
    // well, so only the first expectation fails.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Shipped levels through the game's loader: the output is the source with only the rules' edits.
TEST_F(LevelDifficultyTweekerTest, ShippedLevelsRoundTripWithOnlyTheirTreatedValuesChanged) {
    // Includes the line break and indent that follow the bracket, so the leading 1 can be inserted
    // as a line of its own in the layout of the shipped files.
    const std::string factors = "\"randomesFactorForBallsInPath\": [\n  ";
    struct Case {
        int level;
        std::vector<std::pair<std::string, std::string>> edits;
    };
    // Level 3 raises reverse by 10 each, 6 to 16 and 14 to 24. Level 58 raises freeze entry 1 from
    // 6 to 8. Level 71 raises skulls from 2 to 12 and lowers the snow hole from 12 to its minimum
    // of 8.
    const std::vector<Case> cases = {
        {3, {{"\"reverse\": [\n   6.0,\n   14.0,", "\"reverse\": [\n   16.0,\n   24.0,"}}},
        {58, {{"\"freezeAveragePercents\": [\n  8.0,\n  6.0,", "\"freezeAveragePercents\": [\n  8.0,\n  8.0,"}}},
        {71, {{"\"skullAverageShow\": 2.0", "\"skullAverageShow\": 12.0"},
              {"\"SnowBallHoleAverage\": 12.0", "\"SnowBallHoleAverage\": 8.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto source = engine::Resources::LoadText("Game/LevelsJSON/level" + std::to_string(c.level));
        ASSERT_TRUE(source);
        // Every shipped case gains the leading random factor, so that edit is applied here and the
        // table lists only what differs from level to level.
        std::string expected = ReplaceOnce(*source, factors, factors + "1,\n  ");
        for (const auto& [from, to] : c.edits) expected = ReplaceOnce(expected, from, to);
        ASSERT_TRUE(tweaker->MakeLevelHarder(c.level));
        EXPECT_EQ(ReadFile(Output(c.level)), expected);
    }
}

}  // namespace
