/*
 * Reads the level tables of the map parts from the fixture folder and checks their numbering, the
 * A/B variant, the cache and the failures. Chapter data, cached tables and remote variables are
 * static, so each test clears them before and after itself; otherwise one test's variant or cached
 * part would show up in the next.
 */
#include <gtest/gtest.h>

#include "foundation/ABTestingController.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "support/ScopedAssetsFolder.h"

namespace {

// The level fixtures have 30 levels: map parts start after 0, 10 and 25.
class LevelTableTest : public ::testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's, so both resets run
    // while the fixture folder is in place.
    LevelTableTest() { Reset(); }
    ~LevelTableTest() override { Reset(); }
    static void Reset() {
        ChapterLevelData::AssetEdited();
        KMetaData::chaptersCaches.clear();
        ABTestingController::ResetForTests();
    }

    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("levels")};
};

TEST_F(LevelTableTest, EntriesAreNumberedFromTheStartOfTheirPart) {
    auto first = KMetaData::DeserializeLevelsDataFromJSON(1, false);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first->size(), 10u);
    EXPECT_EQ(first->begin()->first, 1);
    const LevelData& four = first->at(4);
    EXPECT_EQ(four.levelName, "Level 4");
    EXPECT_EQ(four.levelType, LevelType::VIZOZUD);
    EXPECT_EQ(four.scoreStars, (std::vector<int32_t>{4000, 8000, 12000}));
    EXPECT_TRUE(four.hardLevel);

    auto second = KMetaData::DeserializeLevelsDataFromJSON(2, false);
    ASSERT_TRUE(second.ok()) << second.error();
    // The second part starts after level 10 and the third after 25, so its keys run from 11 to 25.
    EXPECT_EQ(second->begin()->first, 11);
    EXPECT_EQ(second->rbegin()->first, 25);
    EXPECT_EQ(second->at(11).levelName, "Level 11");
}

TEST_F(LevelTableTest, VariantAppliesToTheFirstPartOnly) {
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    EXPECT_EQ(KMetaData::DeserializeLevelsDataFromJSON(1, false)->at(1).levelName, "UX Level 1");
    // The variable is still on, yet the second part keeps its plain names.
    EXPECT_EQ(KMetaData::DeserializeLevelsDataFromJSON(2, false)->at(12).levelName, "Level 12");
}

TEST_F(LevelTableTest, CacheServesOnlyWhenAsked) {
    ASSERT_TRUE(KMetaData::DeserializeLevelsDataFromJSON(1, false).ok());
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    // The part was cached before the variable changed, so asking for the cache returns the old
    // name, while passing false reads the table again.
    EXPECT_EQ(KMetaData::DeserializeLevelsDataFromJSON(1, true)->at(1).levelName, "Level 1");
    EXPECT_EQ(KMetaData::DeserializeLevelsDataFromJSON(1, false)->at(1).levelName, "UX Level 1");
    EXPECT_EQ(KMetaData::chaptersCaches.at(1).at(1).levelName, "UX Level 1");  // re-read replaces it
}

TEST_F(LevelTableTest, MissingTableOrPartFailsNamingIt) {
    auto missing = KMetaData::DeserializeLevelsDataFromJSON(3, false);  // the third part has no file
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("Game/LevelsDataJSON/levelsData3"), std::string::npos) << missing.error();
    // Parts are numbered from 1 and the fixture has three, so 0 and 9 both lie outside.
    EXPECT_FALSE(KMetaData::DeserializeLevelsDataFromJSON(0, false).ok());
    EXPECT_FALSE(KMetaData::DeserializeLevelsDataFromJSON(9, false).ok());
    // A failed read leaves no cache entry behind.
    EXPECT_FALSE(KMetaData::chaptersCaches.count(3));
}

}  // namespace
