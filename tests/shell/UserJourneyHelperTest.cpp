// The new player's charmed and star chests, started together under one splash.
#include <gtest/gtest.h>

#include <optional>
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
#include "shell/popups/UserJourneyHelper.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedAssetsFolder.h"
#include "SourceDirs.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
// The constructor and destructor both derive the template name from this value, so the
// registration and its removal cannot name different popups.
constexpr PopupType kSplash = PopupType::PopupStarCharmedChestSplashUserJourney;

// Stands in for the real splash. Hide() hands over to the controller, which keeps the record of
// what is open, and it tolerates a controller that is already gone.
class SplashProbe : public KPopup {
public:
    void OnShow(const Parameters&) override {}
    void Hide() override {
        if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
    }
};

// Both chests, the settings and the journey config are singletons that outlive a test, so they are
// reset on the way in and again on the way out.
class UserJourneyHelperTest : public testsupport::AnalyticsTest {
protected:
    UserJourneyHelperTest() {
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
        {
            // The folder override lasts just for this block. The config is loaded inside it,
            // straight after its reset, and the loaded instance serves the tests after the
            // override has ended.
            testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
            UserJourneyConfig::Instance();
        }
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        // Registered before any test asks for the splash, since the popup is built from the
        // template of this name. The destructor takes it out again so that a later fixture does
        // not inherit the probe.
        engine::Templates::Register(std::string(Popups::PopupTypeName(kSplash)),
                                    [](engine::GameObject& root) {
                                        root.AddComponent<engine::RectTransform>();
                                        root.AddComponent<SplashProbe>();
                                    });
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
    }
    ~UserJourneyHelperTest() override {
        engine::Templates::Unregister(std::string(Popups::PopupTypeName(kSplash)));
        CharmedChest::ResetForTests();
        StarChest::ResetForTests();
        KGameSettings::ResetForTests();
        UserJourneyConfig::ResetForTests();
    }

    // What the store holds, read past the cache.
    static std::optional<CCData> StoredCharmed() {
        // Dropping the singleton first means a change that was made in memory but not saved would
        // not show up here.
        CharmedChest::ResetForTests();
        return CharmedChest::Instance().GetEventData();
    }
    static std::optional<SCData> StoredStar() {
        StarChest::ResetForTests();
        return StarChest::Instance().GetEventData();
    }

    // A missing key comes back as a readable word, so the comparison fails with a message instead
    // of dereferencing null.
    static std::string Text(const AnalyticsParameters& map, const char* key) {
        const auto* value = map.Find(key);
        return value ? AnalyticsParameters::ValueText(*value) : "<missing>";
    }

    Popups* popups = nullptr;
};

TEST_F(UserJourneyHelperTest, TheJointSplashStartsBothChestsAndQueuesOneSplash) {
    // The 11 set here is the number expected back as levelsPassedOnEventStart and as currentLevel
    // in both start events.
    CompleteLevels(11);
    CharmedChest::Instance().SetUserJourney();
    StarChest::Instance().SetUserJourney();

    EXPECT_TRUE(UserJourneyHelper::CharmedChestStarChestSplashPopup());
    EXPECT_TRUE(popups->IsPopupOpened(kSplash));
    // Both optionals are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(StoredCharmed() && StoredStar());
    // A zero duration is what a started chest looks like in the store. A chest that is still
    // waiting holds a longer one, 24 hours for the star chest.
    EXPECT_EQ(StoredCharmed()->duration, engine::TimeSpan::Zero);
    const auto star = StoredStar();
    EXPECT_EQ(star->duration, engine::TimeSpan::Zero);
    EXPECT_EQ(star->levelsPassedOnEventStart, 11);
    ASSERT_EQ(CallsOf("EvCharmedChestStart").size(), 1u);
    ASSERT_EQ(CallsOf("EvStarChestStart").size(), 1u);
    for (const char* start : {"EvCharmedChestStart", "EvStarChestStart"}) {
        SCOPED_TRACE(start);
        const AnalyticsParameters map = CallsOf(start)[0].dictionary;
        EXPECT_EQ(Text(map, "currentLevel"), "11");
        EXPECT_EQ(Text(map, "timeToFinish"), "0");
        EXPECT_EQ(Text(map, "version"), "0");
    }
    // The first live event of the player is the charmed chest, reported once.
    ASSERT_EQ(CallsOf("EvFirstLiveOpsEvent").size(), 1u);
    EXPECT_EQ(*CallsOf("EvFirstLiveOpsEvent")[0].dictionary.Find("event"),
              AnalyticsParameters::Value("CharmedChest"));

    // Started chests do not start again.
    EXPECT_FALSE(UserJourneyHelper::CharmedChestStarChestSplashPopup());
    EXPECT_EQ(CallsOf("EvCharmedChestStart").size(), 1u);
}

TEST_F(UserJourneyHelperTest, AStarChestWithoutARewardLeavesTheCharmedChestStartedAndShowsNothing) {
    CompleteLevels(11);
    CharmedChest::Instance().SetUserJourney();
    StarChest::Instance().SetUserJourney();
    // This edits a copy, so the change takes effect only once SetEventData puts it back.
    SCData star = *StarChest::Instance().GetEventData();
    star.reward.reset();
    StarChest::Instance().SetEventData(star);

    // The result is false although the charmed chest did start: its start is not undone when the
    // star chest refuses, and the splash needs both.
    EXPECT_FALSE(UserJourneyHelper::CharmedChestStarChestSplashPopup());
    EXPECT_EQ(StoredCharmed()->duration, engine::TimeSpan::Zero);
    EXPECT_EQ(StoredStar()->duration, engine::TimeSpan::FromHours(24));
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    EXPECT_EQ(CallsOf("EvCharmedChestStart").size(), 1u);
    EXPECT_TRUE(CallsOf("EvStarChestStart").empty());
}

TEST_F(UserJourneyHelperTest, AChestThatCannotStartIsLeftAsItWas) {
    // With stored false, the two optionals below stay empty and the helpers are called with no
    // chest at all. The remaining flags then have no effect on the records.
    struct Case {
        const char* name;
        bool stored;
        bool started;
        bool reward;
        bool levelDataLoads;
    };
    // Each stored case has one obstacle and is otherwise startable. The case without a chest must
    // come first, because later passes leave records in the store and nothing clears them between
    // passes.
    for (const Case& c : {Case{"no chest", false, false, true, true}, Case{"started", true, true, true, true},
                          Case{"no reward", true, false, false, true},
                          Case{"past the last level", true, false, true, false}}) {
        SCOPED_TRACE(c.name);
        CompleteLevels(20);
        // Without the level data the game has no level to play past the scored ones.
        if (c.levelDataLoads)
            chapters.SetLevelCount(450);
        else
            chapters.SetAssetText("{\"levelCount\": 0, \"chaptersRecycleMap\": []}");
        std::optional<CCData> charmed;
        std::optional<SCData> star;
        if (c.stored) {
            CharmedChest::Instance().SetUserJourney();
            StarChest::Instance().SetUserJourney();
            charmed = CharmedChest::Instance().GetEventData();
            star = StarChest::Instance().GetEventData();
            // Started is imitated by writing the zero duration directly, so no start event is
            // reported by the setup itself.
            if (c.started) charmed->duration = star->duration = engine::TimeSpan::Zero;
            if (!c.reward) charmed->reward.reset(), star->reward.reset();
            CharmedChest::Instance().SetEventData(*charmed);
            StarChest::Instance().SetEventData(*star);
        }

        EXPECT_FALSE(UserJourneyHelper::ActivateCharmed(charmed));
        EXPECT_FALSE(UserJourneyHelper::ActivateStar(star));
        EXPECT_FALSE(UserJourneyHelper::CharmedChestStarChestSplashPopup());
        if (c.stored) {
            // Comparing the JSON covers every serialized field at once, so a refused start that
            // altered any of them would show.
            EXPECT_EQ(engine::JsonRecord::ToJson(*StoredCharmed()), engine::JsonRecord::ToJson(*charmed));
            EXPECT_EQ(engine::JsonRecord::ToJson(*StoredStar()), engine::JsonRecord::ToJson(*star));
        }
        // Calls add up over the passes, so an empty list here also vouches for the cases before
        // this one.
        EXPECT_TRUE(CallsOf("EvCharmedChestStart").empty());
        EXPECT_TRUE(CallsOf("EvStarChestStart").empty());
        EXPECT_FALSE(popups->IsAnyPopupOpened());
    }
}

}  // namespace
