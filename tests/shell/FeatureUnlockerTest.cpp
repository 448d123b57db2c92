// Where the garden and the quests open for the player just loaded, and the first-chest mark.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/KGameSettings.h"
#include "garden/GardenUnlocker.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/FeatureUnlocker.h"
#include "support/PlayerStateFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using Pins = std::vector<int32_t>;

// Puts a player into a stored state, runs FeatureUnlocker and reads the outcome from static state:
// the pins in KGameSettings, the garden index in GardenUnlocker and the flags in KPlayerPrefs.
// That state outlives a test, so the constructor and the destructor both reset the three settings
// holders, and a test that loops over cases resets or overwrites what its next case would inherit.
class FeatureUnlockerTest : public testsupport::PlayerStateTest {
protected:
    FeatureUnlockerTest() {
        KGameSettings::ResetForTests();
        GardenUnlocker::ResetForTests();
        UserJourneyConfig::ResetForTests();
        // The journey as shipped; the fixture's own asset folder holds only the level count.
        testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
        // Called for its side effect: the journey is read while the shipped folder is in place and
        // then kept. Left to the test body, the first read would meet the fixture's folder and
        // fall back to the built-in levels.
        UserJourneyConfig::Instance();
    }
    ~FeatureUnlockerTest() override {
        KGameSettings::ResetForTests();
        GardenUnlocker::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }
};

TEST_F(FeatureUnlockerTest, ANewPlayerHasTheGardenAndQuestPinsAfterTheFirstPin) {
    FeatureUnlocker().InitializeAll();
    EXPECT_EQ(KGameSettings::specialPinLevels(), (Pins{6, 63, 71}));
    EXPECT_EQ(GardenUnlocker::GardenUnlockLevelIndex(), 62);
    EXPECT_EQ(GardenUnlocker::FifteenLevelsAfterGardenUnlocked(), 76);
    EXPECT_FALSE(KPlayerPrefs::GetQuestUnlocked());
    EXPECT_FALSE(KGameSettings::PlayerOpenedFirstChestBeforeMay2023);
}

// The built-in levels equal the shipped ones, so the pins alone cannot tell which source was used;
// the logged error does. Three levels without a claimed chest also set the first-chest mark, so
// InitializeAll runs that step too.
TEST_F(FeatureUnlockerTest, WithoutTheJourneyAssetTheBuiltInLevelsApply) {
    // The fixture's asset folder holds no settings assets.
    UserJourneyConfig::ResetForTests();
    CompleteLevels(3);
    FeatureUnlocker().InitializeAll();
    EXPECT_EQ(KGameSettings::specialPinLevels(), (Pins{6, 63, 71}));
    EXPECT_TRUE(KGameSettings::PlayerOpenedFirstChestBeforeMay2023);
    EXPECT_GE(log.CountContaining("No asset found", engine::LogLevel::Error), 1);
}

// The old index 12 needs both an upgrade and fewer than 62 scored levels: one upgrade gives 12 at
// 61 levels but 62 at 62 levels, and no upgrade gives 62 even at 20.
TEST_F(FeatureUnlockerTest, AGardenUpgradedBeforeTheJourneyStaysOpenAtTheOldLevel) {
    struct Case {
        int32_t upgrades;
        int32_t scored;
        int32_t index;
        int32_t fifteenAfter;
    };
    for (const Case c :
         {Case{3, 20, 12, 27}, Case{1, 61, 12, 27}, Case{1, 62, 62, 76}, Case{0, 20, 62, 76}}) {
        SCOPED_TRACE(testing::Message() << c.upgrades << " upgrades, " << c.scored << " scored");
        KGameSettings::ResetForTests();
        GardenUnlocker::ResetForTests();
        KPlayer::garden.totalUpgrades = c.upgrades;
        CompleteLevels(c.scored);

        FeatureUnlocker().SetUpFeaturesUnlockLevel();
        EXPECT_EQ(GardenUnlocker::GardenUnlockLevelIndex(), c.index);
        EXPECT_EQ(GardenUnlocker::FifteenLevelsAfterGardenUnlocked(), c.fifteenAfter);
        // A pin is one above the index, so index 12 puts the garden pin at 13.
        EXPECT_EQ(KGameSettings::specialPinLevels(), (Pins{6, c.index + 1, 71}));
    }
}

// Reaching 71 levels stores the unlock during this call but still leaves pin 71 in the list; the
// pin goes only when the flag was stored beforehand, and then even at 5 levels.
TEST_F(FeatureUnlockerTest, TheQuestPinStaysUntilTheQuestsHaveOpened) {
    struct Case {
        int32_t scored;
        bool storedUnlocked;
        bool unlocked;
        Pins pins;
    };
    for (const Case& c : {Case{70, false, false, {6, 63, 71}}, Case{71, false, true, {6, 63, 71}},
                          Case{5, true, true, {6, 63}}}) {
        SCOPED_TRACE(testing::Message() << c.scored << " scored, stored " << c.storedUnlocked);
        KGameSettings::ResetForTests();
        KPlayerPrefs::SetQuestUnlocked(c.storedUnlocked);
        CompleteLevels(c.scored);

        FeatureUnlocker().SetUpFeaturesUnlockLevel();
        EXPECT_EQ(KPlayerPrefs::GetQuestUnlocked(), c.unlocked);
        EXPECT_EQ(KGameSettings::specialPinLevels(), c.pins);
    }
}

// The mark needs three scored levels and no claimed chest, unless it is stored already: 0 levels
// and 4 chests with a stored mark stay marked.
TEST_F(FeatureUnlockerTest, APlayerPastTheFirstChestWithoutAChestIsMarkedForGood) {
    struct Case {
        int32_t scored;
        int32_t chestsClaimed;
        bool storedMark;
        bool marked;
    };
    for (const Case c : {Case{3, 0, false, true}, Case{40, 0, false, true}, Case{3, 1, false, false},
                         Case{2, 0, false, false}, Case{0, 4, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.scored << " scored, " << c.chestsClaimed << " claimed");
        // The player before was marked; the mark is each player's own.
        KGameSettings::PlayerOpenedFirstChestBeforeMay2023 = true;
        KPlayerPrefs::SetPlayerOpenedFirstChestBeforeUpdate(c.storedMark);
        KPlayerPrefs::SetChestsClaimed(c.chestsClaimed);
        CompleteLevels(c.scored);

        FeatureUnlocker().SetUpFirstChestOpenedBeforeMay2023();
        EXPECT_EQ(KGameSettings::PlayerOpenedFirstChestBeforeMay2023, c.marked);
        EXPECT_EQ(KPlayerPrefs::GetPlayerOpenedFirstChestBeforeUpdate(), c.marked);
    }
}

}  // namespace
