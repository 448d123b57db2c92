// The shipped user-journey settings asset.
#include <gtest/gtest.h>

#include "engine/JsonRecord.h"
#include "map/chapters/UserJourneyConfig.h"
#include "support/EngineFixture.h"

namespace {

class UserJourneyConfigTest : public testsupport::EngineTest {
protected:
    UserJourneyConfigTest() { UserJourneyConfig::ResetForTests(); }
    ~UserJourneyConfigTest() override { UserJourneyConfig::ResetForTests(); }
};

TEST_F(UserJourneyConfigTest, TheShippedAssetHoldsTheDefaults) {
    const UserJourneyConfig* shipped = UserJourneyConfig::Instance();
    ASSERT_NE(shipped, nullptr);
    // Member by member: a field missing from the asset or misspelt in it would differ here.
    auto written = engine::JsonRecord::ToJson(*shipped);
    EXPECT_EQ(written, engine::JsonRecord::ToJson(UserJourneyConfig{}));
    EXPECT_EQ(written.size(), 23u);
    EXPECT_EQ(shipped->QuestLevelUnlockIndex(), 70);
    EXPECT_EQ(shipped->GardenLevelUnlockIndex(), 62);
    EXPECT_EQ(shipped->FirstChestLevelInChapter(), 3);
    EXPECT_EQ(shipped->ChestsNeededToShow20LessGold(), 1);
    EXPECT_EQ(log.CountContaining("ScriptableSingleton", engine::LogLevel::Error), 0);
}

}  // namespace
