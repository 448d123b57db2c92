// The home screen's header as the player meets it: the lives that come back with time, the
// free life for an advertisement and the event icons' template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/KAnalyticsController.h"
#include "engine/Engine.h"
#include "engine/ui/UIDriver.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "map/hud/HUDEventIcon.h"
#include "map/hud/HUDMap.h"
#include "platform/RewardedAds.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shop/AdPlacement.h"
#include "shop/AdsManager.h"
#include "support/AnalyticsFixture.h"
#include "support/HeaderFixture.h"
#include "support/HomescreenFixture.h"

using engine::DateTime;

namespace {

// The helpers append a child's name to this path, so "TimeLives" is looked up as
// Canvas/Header/TimeLives.
constexpr const char* kHeader = "Canvas/Header/";

// Loads the home screen, changes the player's lives behind its back and lets the header's periodic
// refresh catch up. Given writes the player state, NextRefresh or Seconds runs the scene, and the
// small readers then compare the player, the digit, the timer text and the visibility of the
// buttons. Game time comes from clock() and moves only when a test advances it, which makes the
// expected timers exact.
class HomeHeaderTest : public testsupport::HomescreenTestBase, protected testsupport::HeaderRig {
protected:
    HomeHeaderTest() {
        KLocalization::SetTexts("EN", {{"level", "Level"}, {"lives_full", "Full"}});
    }

    // Changes only the player; the header follows at its next refresh. Given(1, 30) leaves one
    // life and a stamp 1800 seconds in the past.
    void Given(int32_t lives, double minutesAgo) {
        KPlayer::lives = lives;
        KPlayer::last5LivesTime = TimeConverter::ToStoredText(clock().Now().AddSeconds(-minutesAgo * 60));
    }
    // Dereferences the parse result, so the stored text must be readable when this is called.
    DateTime Stored() const { return *TimeConverter::TryParseDateTime(KPlayer::last5LivesTime); }
    std::string Timer() const { return ui.Text(std::string(kHeader) + "TimeLives"); }
    bool Visible(const char* name) const { return ui.IsVisible(std::string(kHeader) + name); }
    int32_t Digit() const { return home->hudMap->lives->shown(); }
    // The header's parts back as the scene starts them, the next refresh a second later.
    void NextRefresh() {
        HUDMap& hud = *home->hudMap;
        hud.freeLifeAdButton->SetActive(true);
        hud.buyLivesButton->gameObject().SetActive(true);
        hud.lives->gameObject().SetActive(true);
        // Just over the one-second refresh interval. Running the scene does not move clock(), so a
        // stamp 65 minutes old is still 65 minutes old when the header reads it.
        Seconds(1.05);
    }
    // Adds one for each recorded call with exactly this operation name. The record accumulates, so
    // a test clears it before the action it wants to count.
    int Calls(const std::string& operation) const {
        int n = 0;
        for (const auto& call : calls) n += call.operation == operation;
        return n;
    }

    engine::UIDriver ui{*app};
};

TEST_F(HomeHeaderTest, TheLivesComeBackWithTimeOnTheHeader) {
    struct Case {
        const char* name;
        int32_t lives, maxLives;
        std::string stored;  // empty: now less `minutesAgo`
        double minutesAgo;
        int32_t livesAfter;
        double storedMovedMinutes;  // from the stored time, or from now when it was refilled
        bool refilledFromNow;
        std::string timer;
        double notification;
        bool freeLife;
    };
    const DateTime now = clock().Now();
    // A life takes 30 minutes. At 65 minutes two are due, the stamp moves 60 and the 5 left over
    // leave 25:00 on the timer. At exactly 30 minutes nothing is given yet, so the notification is
    // 0 seconds for the due life plus 1800 for each of the other three. With 4 of 8 it is 1200,
    // the time to the fifth life and not to the eighth.
    const Case cases[] = {
        {"2 of 5, 65 minutes", 2, 5, "", 65, 4, 60, false, "25:00", 1500, true},
        {"3 of 5, 65 minutes", 3, 5, "", 65, 5, 60, false, "Full", 0, false},
        {"exactly half an hour", 1, 5, "", 30, 1, 0, false, "00:00", 3 * 1800, true},
        {"4 of 8, 10 minutes", 4, 8, "", 10, 4, 0, false, "20:00", 1200, true},
        {"full, stored days ago", 5, 5, "", 60 * 72, 5, 0, false, "Full", 0, false},
        {"stored an hour ahead", 1, 5, TimeConverter::ToStoredText(now.AddHours(1)), 0, 5, 0, true, "Full", 0, false},
        {"unreadable", 1, 5, "31/31/31 garbage", 0, 5, 0, true, "Full", 0, false},
    };
    CompleteLevels(3);
    // Five lives stamped now, so nothing is due before the first case.
    Given(5, 0);
    Arrive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KPlayer::maxLives = c.maxLives;
        Given(c.lives, c.minutesAgo);
        if (!c.stored.empty()) KPlayer::last5LivesTime = c.stored;
        // Taken before the refresh, which rewrites the stamp. Cases with their own text skip
        // Stored(), since the garbage one cannot be parsed until the refresh has replaced it.
        const DateTime before = c.stored.empty() ? Stored() : now;
        saves.clear();
        NextRefresh();
        EXPECT_EQ(KPlayer::lives, c.livesAfter);
        EXPECT_EQ(Digit(), c.livesAfter);
        EXPECT_EQ(Stored(), c.refilledFromNow ? now : before.AddMinutes(c.storedMovedMinutes));
        EXPECT_EQ(Timer(), c.timer);
        EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, c.notification);
        EXPECT_EQ(Visible("FreeLifeAdButton"), c.freeLife);
        EXPECT_TRUE(Visible("BuyLivesButton"));
        EXPECT_FALSE(Visible("LivesInfinity"));
        // Every life the clock gives back is saved as a refill.
        for (const auto& save : saves.saves()) EXPECT_EQ(save.description, "Refill_MapTime");
        // A refresh that gives no life must not save at all.
        EXPECT_EQ(saves.saves().empty(), c.livesAfter == c.lives);
    }

    // Half an hour and a second: the life comes.
    Given(1, 30);
    NextRefresh();
    EXPECT_EQ(KPlayer::lives, 1);
    // The first second past the half hour gives the life and already counts towards the next one,
    // hence 29:59.
    clock().Advance(1);
    Seconds(1.05);
    EXPECT_EQ(KPlayer::lives, 2);
    EXPECT_EQ(Timer(), "29:59");
}

// Starts from no lives, where the header offers AddMoreLives, so the test shows that infinite
// lives override even that state. The notification time drops to 0 although five lives are
// missing.
TEST_F(HomeHeaderTest, InfiniteLivesHideTheCountAndItsButtons) {
    CompleteLevels(3);
    Given(0, 10);
    Arrive();
    EXPECT_TRUE(Visible("AddMoreLives"));
    KPlayer::SetInfinityLivesPlay(3600, "test");
    Seconds(1.05);
    for (const char* hidden : {"Lives", "AddMoreLives", "BuyLivesButton", "FreeLifeAdButton"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    EXPECT_TRUE(Visible("LivesInfinity"));
    EXPECT_EQ(Timer(), KPlayer::InfinityLivesTimeLeftString());
    EXPECT_DOUBLE_EQ(KGameSettings::livesNotificationTime, 0.0);
}

// The press has to judge the lives itself, because each case changes them without waiting for a
// refresh. With none left it opens PopupMoreLives instead of an advertisement, and with five it
// does nothing.
TEST_F(HomeHeaderTest, TheFreeLifeButtonGivesALifeOnlyForAWatchedAdvertisement) {
    struct Case {
        const char* name;
        int32_t lives;
        bool ready, watched;
        int32_t livesAfter;
        int adsShown;
        bool moreLivesPopup;
    };
    const Case cases[] = {
        {"watched", 3, true, true, 4, 1, false},
        {"skipped", 3, true, false, 3, 1, false},
        {"no advertisement ready", 3, false, true, 3, 0, false},
        {"no lives", 0, true, true, 0, 0, true},
        {"full lives", 5, true, true, 5, 0, false},
    };
    CompleteLevels(3);
    Given(3, 1);
    Arrive();
    auto* button = home->hudMap->freeLifeAdButton->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without lives leaves PopupMoreLives open, and the next case expects it closed.
        popups->HideAllPopups();
        calls.clear();
        saves.clear();
        KPlayer::lives = c.lives;
        videos->ready = c.ready;
        videos->watchToEnd = c.watched;
        videos->shown = 0;
        KPlayerPrefs::SetAdRefillWatchedCount(0);
        button->Press();
        Frames(2);
        EXPECT_EQ(KPlayer::lives, c.livesAfter);
        EXPECT_EQ(videos->shown, c.adsShown);
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupMoreLives), c.moreLivesPopup);
        EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLoading));
        // True only for the watched case, 4 after 3; the analytics calls and the stored count must
        // then be 1, and 0 in every other case.
        const bool rewarded = c.livesAfter > c.lives;
        EXPECT_EQ(Calls("EvAdWatched"), rewarded ? 1 : 0);
        EXPECT_EQ(Calls("EvRefill"), rewarded ? 1 : 0);
        EXPECT_EQ(KPlayerPrefs::GetAdRefillWatchedCount(), rewarded ? 1 : 0);
        if (rewarded) {
            EXPECT_EQ(videos->lastPlacement, "refill");
            EXPECT_EQ(saves.last().description, "Refill_Ad3");
        }
    }
}

TEST_F(HomeHeaderTest, LiveEventsGetTheEventIconTemplateAndTheirRow) {
    engine::Handle<engine::GameObject> root, icon;
    // Subscribed before Arrive, because the message is sent while the screen starts. The callback
    // writes to the two handles, which are declared first and so outlive the subscription.
    auto subscription = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [&](const CustomEventSystem::SceneMapHUDEventIconMessage& m) {
            root = m.Root;
            icon = m.Icon;
        });
    Arrive();
    ASSERT_TRUE(root && icon);
    EXPECT_EQ(root->name(), "EventsRoot");
    EXPECT_EQ(icon->name(), HUDEventIcon::TemplateName);
    EXPECT_NE(icon->GetComponent<HUDEventIcon>(), nullptr);
    // The template arrives inactive, so it does not itself show up as an event in the row.
    EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
