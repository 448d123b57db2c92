/*
 * Checks how master levels are chosen: a repeating sequence names a pool, and a level is drawn at
 * random from that pool. SetMasterLevels installs a remote table, SetNextLevelPool moves the
 * stored position on, and GetMasterLevel draws without moving it. The parsed table is static, so
 * the fixture drops it before and after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "player/KPlayerPrefs.h"
#include "support/PlayerPrefsFixture.h"
#include "support/ScopedAssetsFolder.h"

namespace {

// The level fixtures have 30 levels.
class MasterLevelsTest : public testsupport::PlayerPrefsTest {
protected:
    MasterLevelsTest() {
        ChapterLevelData::AssetEdited();
        KMetaData::_mLevelData.reset();
    }
    ~MasterLevelsTest() override {
        KMetaData::_mLevelData.reset();
        ChapterLevelData::AssetEdited();
    }
    // The pools drawn from over `count` master-level wins.
    std::vector<std::string> Pools(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            // Read before stepping, so the first element is the pool in force when the call is
            // made.
            out.push_back(KMetaData::GetNextLevelPool());
            KMetaData::SetNextLevelPool();
        }
        return out;
    }

    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("levels")};
    // A fixed seed makes the draws the same on every run.
    engine::Random random{42};
};

constexpr const char* kRemote = R"({"SequenceOrder":["m","h","h"],"LevelPools":{"m":[100],"h":[200,201]}})";

TEST_F(MasterLevelsTest, WithoutAStoredPositionTheLastPoolComesFirst) {
    KMetaData::SetMasterLevels(kRemote);
    EXPECT_EQ(KPlayerPrefs::GetSequenceIndex(), 2147483647);
    // With nothing stored the index reads as the largest int and counts as the last entry, "h".
    // Stepping then wraps: positions 2, 0, 1, 2, 0, 1, and after the sixth win 2 is stored.
    EXPECT_EQ(Pools(6), (std::vector<std::string>{"h", "m", "h", "h", "m", "h"}));
    EXPECT_EQ(store().GetInt(KPlayerPrefs::MASTER_LEVEL_SEQUENCE, -1), 2);  // not per user
}

TEST_F(MasterLevelsTest, LevelIsDrawnFromTheCurrentPool) {
    KMetaData::SetMasterLevels(kRemote);
    KPlayerPrefs::SetSequenceIndex(0);
    EXPECT_EQ(KMetaData::GetMasterLevel(random), 100);
    // Moves from "m", which holds only 100, to the first "h".
    KMetaData::SetNextLevelPool();
    std::set<int32_t> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(KMetaData::GetMasterLevel(random));
    EXPECT_EQ(drawn, (std::set<int32_t>{200, 201}));
}

TEST_F(MasterLevelsTest, DefaultsAreTheLastTwentyLevels) {
    std::set<int32_t> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert(KMetaData::GetMasterLevel(random));
    // With 30 levels the last twenty are drawn as 10 to 29, so 30 itself never comes up.
    EXPECT_EQ(*drawn.begin(), 10);
    EXPECT_EQ(*drawn.rbegin(), 29);
    EXPECT_EQ(drawn.size(), 20u);
    EXPECT_EQ(KMetaData::_mLevelData->SequenceOrder, (std::vector<std::string>{"m", "h", "h"}));
}

TEST_F(MasterLevelsTest, UnusableRemoteTablesFallBackToTheDefaults) {
    // Among the rows are an empty sequence, a sequence naming a pool that does not exist, an empty
    // pool and a missing sequence.
    for (const char* text : {R"({"SequenceOrder":[],"LevelPools":{"m":[100]}})",
                             R"({"SequenceOrder":["m","x"],"LevelPools":{"m":[100]}})",
                             R"({"SequenceOrder":["m"],"LevelPools":{"m":[]}})",
                             R"({"LevelPools":{"m":[1]}})", "not json", ""}) {
        // A usable table goes in first, so the fallback has to displace it: its levels 100, 200
        // and 201 would all fail the upper bound of 29.
        KMetaData::SetMasterLevels(kRemote);
        KMetaData::SetMasterLevels(text);
        int32_t level = KMetaData::GetMasterLevel(random);
        EXPECT_GE(level, 10) << text;
        EXPECT_LE(level, 29) << text;
    }
}

}  // namespace
