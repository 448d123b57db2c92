// A charmed or star chest starts on first sight: its splash, its timer, its reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "foundation/KGameSettings.h"
#include "map/chapters/UserJourneyConfig.h"
#include "shell/popups/KPopup.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using engine::TimeSpan;

// Takes the place of the real splash views, so the tests need only the popup controller and no
// artwork. OnShow ignores its parameters and so accepts whatever a chest sends along.
class SplashProbe : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {
        // The controller may already be gone when a popup is told to hide, hence the null check.
        if (auto* manager = Popups::Instance()) manager->HidePopup();
    }
};

// The constructor registers these types and the destructor unregisters them from the same list. A
// splash added here is therefore covered on both sides.
constexpr PopupType kSplashes[] = {PopupType::PopupCharmedChestSplash, PopupType::PopupStarChestSplash,
                                   PopupType::PopupStarCharmedChestSplashUserJourney};

// Sets up the chests as ChestProgressTest does and adds a live popup controller, so that a test
// can ask which splash has really opened.
class ChestSplashTest : public testsupport::AnalyticsTest {
protected:
    ChestSplashTest() {
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
        {
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            UserJourneyConfig::Instance();
        }
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        // The templates are registered under the popup type's name, the name the destructor uses
        // to take them out again. They have to be in place before a chest asks for its splash.
        for (PopupType type : kSplashes)
            engine::Templates::Register(std::string(Popups::PopupTypeName(type)),
                                        [](engine::GameObject& root) {
                                            root.AddComponent<engine::RectTransform>();
                                            root.AddComponent<SplashProbe>();
                                        });
        // The game object owns the component; the fixture only keeps a plain pointer for its
        // queries.
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    ~ChestSplashTest() override {
        // Registration is static, so a probe left behind would still be found under these names by
        // later tests.
        for (PopupType type : kSplashes)
            engine::Templates::Unregister(std::string(Popups::PopupTypeName(type)));
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }

    // A server chest whose window opened three hours ago, running five hours from its first sight.
    void StoreServerCharmedChest(bool withReward = true) {
        CCData data;
        data.version = 6;
        data.startTime = clock().Now().AddHours(-3);
        data.duration = TimeSpan::FromHours(5);
        // Three of the five hours are gone, so by the server's window two are left. The gap
        // between 2 and 5 is what shows whether the splash restarts the timer.
        data.endTime = clock().Now().AddHours(2);
        data.numberOfPassedLevelsNeeded = 10;
        data.afterLevelPassed = 1;
        // Without a reward the optional stays empty, which is different from a reward with no
        // items.
        if (withReward) data.reward = CCReward{{Reward(RewardType::gold, 5)}};
        CharmedChest::Instance().SetEventData(data);
    }

    Popups* popups = nullptr;
};

// The end moves from two hours ahead to five hours ahead at the moment of the splash. The clock
// stands still in this test, so exact times can be compared.
TEST_F(ChestSplashTest, AServerChestSeenLateStillRunsItsWholeDurationFromItsSplash) {
    CompleteLevels(12);
    StoreServerCharmedChest();

    EXPECT_TRUE(CharmedChest::Instance().ShowSplashPopup());
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupCharmedChestSplash));
    // A new instance has to find the chest started, which proves that the new end was saved and
    // not just held in memory.
    CharmedChest::ResetForTests();
    const auto stored = CharmedChest::Instance().GetEventData();
    EXPECT_TRUE(CharmedChest::IsSplashPopupShown(stored));
    EXPECT_EQ(stored->endTime, clock().Now().AddHours(5));

    ASSERT_EQ(CallsOf("EvCharmedChestStart").size(), 1u);
    const AnalyticsParameters start = CallsOf("EvCharmedChestStart")[0].dictionary;
    // The full duration in seconds: 5 * 3600 = 18000. Counting from the server's window would give
    // 7200.
    EXPECT_EQ(AnalyticsParameters::ValueText(*start.Find("timeToFinish")), "18000");
    EXPECT_EQ(AnalyticsParameters::ValueText(*start.Find("currentLevel")), "12");
    const auto records = SentRecords("event_started");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].data.value("event_name", ""), "CharmedChest");
    EXPECT_EQ(records[0].data.value("event_type", ""), "MapNormal");
    // The version given by StoreServerCharmedChest, carried through unchanged.
    EXPECT_EQ(records[0].data.value("version", 0), 6);

    // Started once only.
    EXPECT_FALSE(CharmedChest::Instance().ShowSplashPopup());
    EXPECT_EQ(CallsOf("EvCharmedChestStart").size(), 1u);
}

// The same chest as in the previous test except for its reward, so the missing reward alone
// explains the refusal. The record stays unstarted and no popup of any kind opens.
TEST_F(ChestSplashTest, AServerChestWithoutARewardDoesNotStart) {
    CompleteLevels(12);
    StoreServerCharmedChest(false);
    EXPECT_FALSE(CharmedChest::Instance().ShowSplashPopup());
    EXPECT_FALSE(CharmedChest::IsSplashPopupShown(CharmedChest::Instance().GetEventData()));
    EXPECT_FALSE(popups->IsAnyPopupOpened());
}

// Both journey records must be set before the splash is asked for. The star chest's call then
// starts the charmed chest too, and one joint popup replaces the star chest's own.
TEST_F(ChestSplashTest, AUserJourneyChestStartsWithItsCompanionUnderTheJointSplash) {
    CompleteLevels(11);
    CharmedChest::Instance().SetUserJourney();
    StarChest::Instance().SetUserJourney();

    EXPECT_TRUE(StarChest::Instance().ShowSplashPopup());
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupStarCharmedChestSplashUserJourney));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupStarChestSplash));
    EXPECT_TRUE(CharmedChest::IsSplashPopupShown(CharmedChest::Instance().GetEventData()));
    EXPECT_TRUE(StarChest::IsSplashPopupShown(StarChest::Instance().GetEventData()));
    // The charmed chest was started by its companion, so it has no splash of its own left to show.
    EXPECT_FALSE(CharmedChest::Instance().ShowSplashPopup());
}

}  // namespace
