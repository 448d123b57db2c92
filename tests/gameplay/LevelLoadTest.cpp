/*
 * Checks where a level record comes from and what it holds: a downloaded level goes before the
 * shipped file, a variant file can replace the plain one, and text once read is served from a
 * cache. LoadLevel returns either a record or an error naming the file. Cache, remote variables
 * and settings are static, so the fixtures clear them; otherwise one test's level could be served
 * to the next. The last tests cover the speed-up defaults and the random placing of mines.
 */
#include <gtest/gtest.h>

#include <set>

#include "backend/levels/LevelDownloader.h"
#include "engine/Random.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KLevel.h"
#include "support/EngineFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

class LevelLoadTest : public testsupport::EngineTest {
protected:
    LevelLoadTest() { KLevel::cachedLevels.clear(); }
    ~LevelLoadTest() override {
        KLevel::cachedLevels.clear();
        ABTestingController::ResetForTests();
    }
    void UseVariant(bool on) { ABTestingController::RemoteVars()["UxUiAll"] = on ? "true" : "false"; }
    // A failed load is reported but still gives an empty record, so the test runs on. Tests that
    // expect a failure call KLevel::LoadLevel themselves.
    KLevel Load(int32_t level) {
        auto record = KLevel::LoadLevel(level);
        EXPECT_TRUE(record.ok()) << record.error();
        return record.ok() ? *record : KLevel{};
    }

    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("levels")};
};

TEST_F(LevelLoadTest, RecordReadsEveryKindOfMember) {
    KLevel level = Load(1);
    EXPECT_EQ(level.levelIndex, 1);
    EXPECT_EQ(level.pathIndex, 1);
    EXPECT_EQ(level.numberOfBallOnStartInit, 25);
    EXPECT_EQ(level.typeOfballs, (std::vector<KBallType>{KBallType::red, KBallType::blue, KBallType::green}));
    EXPECT_EQ(level.randomesFactorForBallsInPath.size(), 8u);
    // at() throws on a missing key, so an unread entry fails the test instead of passing as an
    // empty list.
    EXPECT_EQ(level.powerUpArray.at("slow"), (std::vector<float>{10, 20, 5}));
    EXPECT_EQ(level.powerUpArray.at("reverse"), (std::vector<float>{30, 40, 4}));
    EXPECT_FLOAT_EQ(level.chakraSpeedIncrease, 0.5f);
    EXPECT_EQ(level.freezeAveragePercents.size(), 4u);
    EXPECT_EQ(level.vizozudPositionUsed, (std::vector<bool>{true, false}));
    // Missing keys stay zero: the feature is off.
    EXPECT_EQ(level.dragonflyToCollect, 0);
    EXPECT_TRUE(level.vizozudHealth.empty());
    EXPECT_FALSE(level.vizozudJumpOnEveryHit);
}

struct VariantCase {
    int32_t level;
    bool variantOn;
    int32_t expectedAddon;  // 1 marks the "_ux1" file
};

class LevelVariant : public LevelLoadTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LevelVariant, PicksTheFileByTheVariantRules) {
    UseVariant(GetParam().variantOn);
    // The addon index is read from the loaded record, so it tells which of the two files was used.
    EXPECT_EQ(Load(GetParam().level).addonIndex, GetParam().expectedAddon);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelVariant,
                         ::testing::Values(VariantCase{1, true, 1}, VariantCase{5, true, 1},
                                           VariantCase{4, true, 0},   // not a variant level
                                           VariantCase{7, true, 0},   // a variant level without its file
                                           VariantCase{11, true, 0},  // above 10
                                           VariantCase{1, false, 0}, VariantCase{5, false, 0}));

TEST_F(LevelLoadTest, CachedTextServesLaterLoadsUntilRemoved) {
    UseVariant(true);
    EXPECT_EQ(Load(5).addonIndex, 1);
    EXPECT_TRUE(KLevel::cachedLevels.count(5));  // under the number, without the suffix
    UseVariant(false);
    // The variant is off by now, yet its text is still served: the cache is keyed by level number
    // alone and does not notice the switch. Only RemoveFromCache makes the rules count again.
    EXPECT_EQ(Load(5).addonIndex, 1);
    KLevel::RemoveFromCache(5);
    EXPECT_EQ(Load(5).addonIndex, 0);
}

TEST_F(LevelLoadTest, EveryLoadIsARecordOfItsOwn) {
    KLevel first = Load(1);
    // Changes both a list and a plain number, so that any state shared with the next load would
    // show.
    first.typeOfballs.clear();
    first.speedOfBallInPath = 99;
    KLevel second = Load(1);
    EXPECT_EQ(second.typeOfballs.size(), 3u);
    EXPECT_EQ(second.speedOfBallInPath, 3);
}

TEST_F(LevelLoadTest, DownloadedLevelComesBeforeTheShippedOneAndIsCopied) {
    // LoadLevel is not handed the downloader; it is enough that the component exists.
    auto* downloader = engine::GameObject::Create("LevelDownloader")->AddComponent<LevelDownloader>();
    KLevel replacement;
    replacement.levelIndex = 4;
    replacement.pathIndex = 3;
    replacement.typeOfballs = {KBallType::purple};
    downloader->modifiedLevelsMap[4] = replacement;

    KLevel first = Load(4);
    EXPECT_EQ(first.pathIndex, 3);
    // Growing the returned list must reach neither the downloader's record nor the next load, so
    // both are checked below.
    first.typeOfballs.push_back(KBallType::red);
    EXPECT_EQ(Load(4).typeOfballs.size(), 1u);
    EXPECT_EQ(downloader->modifiedLevelsMap[4].typeOfballs.size(), 1u);
    EXPECT_EQ(Load(5).pathIndex, 1);  // not downloaded: the shipped file
}

TEST_F(LevelLoadTest, BrokenOrMissingFileFailsNamingIt) {
    struct Case {
        int32_t level;
        const char* file;
    } cases[] = {
        {12, "Game/LevelsJSON/level12"}, {13, "Game/LevelsJSON/level13"}, {99, "Game/LevelsJSON/level99"}};
    for (const Case& c : cases) {
        auto record = KLevel::LoadLevel(c.level);
        ASSERT_FALSE(record.ok()) << c.level;
        EXPECT_NE(record.error().find(c.file), std::string::npos) << record.error();
        // A failed load leaves nothing in the cache, so broken text cannot be served later.
        EXPECT_FALSE(KLevel::cachedLevels.count(c.level));
    }
    // For level 13 the error also names the key at fault, not only the file.
    EXPECT_NE(KLevel::LoadLevel(13).error().find("typeOfballs"), std::string::npos);
}

TEST(KLevel, SpeedUpPercentagesDefaultTo15) {
    KLevel level;
    // Only the unset starting percentage gets the default; the 20 set here has to survive.
    level.percentageForEndingSpeedUp = 20;
    KLevel::FixSpeedUpParams(level);
    EXPECT_FLOAT_EQ(level.percentageForStartingSpeedUp, 15.f);
    EXPECT_FLOAT_EQ(level.percentageForEndingSpeedUp, 20.f);
}

class PredefinedMines : public ::testing::Test {
protected:
    // Settings are static, so the fixed ranges of one test would otherwise change the mines of the
    // next.
    ~PredefinedMines() override { KGameSettings::ResetForTests(); }
};

TEST_F(PredefinedMines, RunningSumsOfGapsWithinTheSettings) {
    // The fixed seed makes all 200 runs repeatable.
    engine::Random random(7);
    std::set<size_t> counts;
    for (int run = 0; run < 200; ++run) {
        std::vector<int32_t> mines = KLevel::GeneratePreDefinedmines(random);
        counts.insert(mines.size());
        // Starting from 0 puts the first mine under the same rule, 5 to 8 from the start. Gaps of
        // 6, 7 and 5, for example, give mines at 6, 13 and 18.
        int32_t previous = 0;
        for (int32_t at : mines) {
            ASSERT_GE(at - previous, 5);
            ASSERT_LE(at - previous, 8);
            previous = at;
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4}));  // both ends of the count range occur
}

TEST_F(PredefinedMines, FixedRangesGiveFixedMines) {
    // With minimum equal to maximum nothing is left to chance: two mines, each 6 after the last,
    // at 6 and 6 + 6 = 12.
    KGameSettings::SetMinesStartCountMin(2);
    KGameSettings::SetMinesStartCountMax(2);
    KGameSettings::SetMinesStartSpaceMin(6);
    KGameSettings::SetMinesStartSpaceMax(6);
    engine::Random random(1);
    EXPECT_EQ(KLevel::GeneratePreDefinedmines(random), (std::vector<int32_t>{6, 12}));
}

}  // namespace
