/*
 * Checks the shop's reward views and the gem offer paid for with a rewarded video. The two view
 * fixtures register a template, build the view from it and read back which bars and texts Init and
 * SetCount leave visible. The gem fixture replaces the video provider and the clock, so a click, a
 * cooldown and a change of day all happen under the test's control. Time there has two parts: a
 * test first moves the clock and then runs frames, because the button notices the end of a wait
 * only while frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Notifier.h"
#include "foundation/Reward.h"
#include "gameplay/specials/shooters/GemAdButton.h"
#include "gameplay/specials/shooters/ItemView.h"
#include "gameplay/specials/shooters/ShooterRewardItem.h"
#include "platform/RewardedAds.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"
#include "shop/AdsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayerPrefs.h"
#include "support/EconomyFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

template <class T>
T* Make(const char* templateName) {
    // A null result means the template could not be instantiated; a caller that goes on to use the
    // view should assert on it first.
    engine::GameObject* made = engine::Templates::Instantiate(templateName);
    return made ? made->GetComponent<T>() : nullptr;
}

class ItemViewTest : public testsupport::PlayerPrefsTest {
protected:
    // Registration has to come before the first Make, which finds the view by its template name.
    ItemViewTest() { ItemView::RegisterTemplate(); }
};

TEST_F(ItemViewTest, TimedRewardsShowTheirTimeInTheTimerBarAndCountsStayInTheAmountBar) {
    struct Case {
        Reward reward;
        const char* text;
        bool timer;
    };
    // Timed rewards are stored in minutes and shown in whole hours, rounded down, from 60 upwards:
    // 90 gives "1h" and 120 gives "2h", while 45 stays "45m". Gold with the same stored 90 is a
    // plain count, so the type and not the number picks the bar.
    const std::vector<Case> cases = {
        {Reward::AsStored(RewardType::ShooterGunTime, 90), "1h", true},
        {Reward::AsStored(RewardType::ShooterGunTime, 45), "45m", true},
        {Reward::AsStored(RewardType::infinity_lives, 120), "2h", true},
        {Reward::AsStored(RewardType::gold, 90), "90", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ItemView* view = Make<ItemView>(ItemView::TemplateName);
        ASSERT_NE(view, nullptr);
        view->Init(c.reward);
        // The amount text holds the string in both cases, even while its bar is hidden; the timer
        // text is compared only for timed rewards.
        EXPECT_EQ(view->amountText.get()->text(), c.text);
        EXPECT_EQ(view->timerBar.get()->activeSelf(), c.timer);
        EXPECT_EQ(view->amountBar.get()->activeSelf(), !c.timer);
        if (c.timer) {
            EXPECT_EQ(view->timerText.get()->text(), c.text);
        }
    }
}

class ShooterRewardItemTest : public testsupport::PlayerPrefsTest {
protected:
    ShooterRewardItemTest() { ShooterRewardItem::RegisterTemplate(); }
};

TEST_F(ShooterRewardItemTest, ATimedRewardMovesTheIconAndCountToTheOffsetLayout) {
    ShooterRewardItem* item = Make<ShooterRewardItem>(ShooterRewardItem::TemplateName);
    ASSERT_NE(item, nullptr);
    // Taken before Init, so that the checks below still reach the standard image and text after
    // the row has switched to the offset ones.
    engine::Image* standardImage = item->image.get();
    engine::Text* standardCount = item->countText.get();
    auto sprite = std::make_shared<engine::Sprite>();
    item->Init(RewardType::ShooterDefrostTime, true, true, sprite);
    item->SetCount(Reward::AsStored(RewardType::ShooterDefrostTime, 90).GetAmountString());

    EXPECT_TRUE(item->offsetLayout());
    EXPECT_FALSE(standardImage->gameObject().activeSelf());
    EXPECT_FALSE(standardCount->gameObject().activeSelf());
    EXPECT_TRUE(item->TimeBar.get()->activeSelf());
    EXPECT_TRUE(item->OffsetRoot.get()->activeSelf());
    EXPECT_EQ(item->OffsetImagePlace.get()->sprite(), sprite);
    // From now on the row's count is the offset text.
    EXPECT_EQ(item->OffsetText.get()->text(), "1h");
    // SetCount wrote to the offset text alone; the hidden standard text stays empty.
    EXPECT_EQ(standardCount->text(), "");

    // A second Init keeps the one offset layout.
    item->Init(RewardType::ShooterGunTime, true, false, nullptr);
    item->SetCount("45m");
    EXPECT_EQ(item->OffsetText.get()->text(), "45m");
}

TEST_F(ShooterRewardItemTest, ACountedRewardKeepsTheStandardLayout) {
    ShooterRewardItem* item = Make<ShooterRewardItem>(ShooterRewardItem::TemplateName);
    ASSERT_NE(item, nullptr);
    item->Init(RewardType::gold, true, false, nullptr);
    item->SetCount("250");
    EXPECT_FALSE(item->offsetLayout());
    EXPECT_TRUE(item->image.get()->gameObject().activeSelf());
    EXPECT_EQ(item->countText.get()->text(), "250");
    EXPECT_FALSE(item->OffsetRoot.get()->activeSelf());
    EXPECT_FALSE(item->TimeBar.get()->activeSelf());
}

// The gem placement with a 60-second cooldown and a daily count, on a UTC clock the test moves,
// and rewarded videos the test controls.
class GemAdTest : public testsupport::PlayerPrefsTest {
protected:
    GemAdTest() {
        // The raw pointer is read before the move, because ownership passes to the platform layer.
        // It is good only while this fake stays installed.
        auto fake = std::make_unique<platform::FakeRewardedAds>();
        videos = fake.get();
        platform::InstallRewardedAds(std::move(fake));
        AdPlacement::UtcNow() = [this] { return now; };
        ads = AdsManager::Instance();
        ads->Init();
        ads->adsAvailable = true;
        // 60 seconds between watches and three watches a day; a test that needs other limits sets
        // them again.
        placement()->SetDataForTests(AdPlacement::Limits{60, 3});
        GemAdButton::RegisterTemplate();
    }
    ~GemAdTest() override {
        // The installed clock captures this fixture, so it must be replaced before the fixture is
        // gone, or a later reading would use a dead object.
        AdPlacement::UtcNow() = [] { return DateTime::UtcNow(); };
        platform::InstallRewardedAds(nullptr);
    }
    AdPlacement* placement() { return ads->Placement(GemAd::Name); }
    GemAdButton* MakeButton() {
        GemAdButton* button = Make<GemAdButton>(GemAdButton::TemplateName);
        // The caller sees the button after its first frame, so whatever decides the first state,
        // such as videos->ready, has to be set before this call.
        Frames(1);
        return button;
    }
    // The parent of the watch button is switched apart from root: during a wait root is hidden and
    // the container stays, and with nothing to offer the container itself is hidden.
    static engine::GameObject* Container(GemAdButton* b) { return b->watchAdButton.get()->gameObject().parent(); }
    // One second of frames.
    void Second() { Frames(61); }

    // Moves only when a test assigns it; running frames leaves it alone. Starting at 10:00 leaves
    // 14 hours to midnight UTC.
    DateTime now{2026, 12, 28, 10, 0, 0, 0, engine::DateTimeKind::Utc};
    platform::FakeRewardedAds* videos = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(GemAdTest, TheWaitIsTheLongerOfTheCooldownAndTheDaysEndOnceTheDailyCountIsUsed) {
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    placement()->RecordWatch();
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan::FromSeconds(60));
    now = now.AddSeconds(61);
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    // With the first watch these make three of three. The clock stands at 10:01:01, so the wait
    // until midnight is 13:58:59, far beyond the 60 seconds of cooldown.
    placement()->RecordWatch();
    placement()->RecordWatch();
    // Three of three today: until midnight UTC, longer than the cooldown.
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), DateTime(2026, 12, 29, 0, 0, 0, 0, engine::DateTimeKind::Utc) - now);
    EXPECT_FALSE(ads->IsAdReady<GemAd>(true));
    // One second into the new day the daily count starts again, and the last cooldown is long
    // over.
    now = DateTime(2026, 12, 29, 0, 0, 1, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    EXPECT_TRUE(ads->IsAdReady<GemAd>(true));

    // No data, or ads unsupported: no wait at all.
    placement()->RecordWatch();
    placement()->SetDataForTests(std::nullopt);
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    placement()->SetDataForTests(AdPlacement::Limits{60, -1});
    // A wait of zero does not mean that an ad can be shown: with ads unavailable the wait is zero
    // and IsAdReady is still false.
    ads->adsAvailable = false;
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    EXPECT_FALSE(ads->IsAdReady<GemAd>(true));
}

TEST_F(GemAdTest, AfterAWatchTheOfferHidesUntilTheCooldownHasPassedThenReturnsByItself) {
    GemAdButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->adRewardAmount.get()->text(), "x3");
    EXPECT_TRUE(button->root.get()->activeSelf());
    // Kept as the baseline for the end of the test, where the offer must return with the same
    // number of handlers.
    const int offeredHandlers = button->watchAdButton.get()->onClick.listenerCount();
    EXPECT_GT(offeredHandlers, 0);

    // The fake finishes the video inside the click, so the results can be read without running a
    // frame.
    button->watchAdButton.get()->onClick.Invoke();
    EXPECT_EQ(videos->shown, 1);
    EXPECT_EQ(videos->lastPlacement, "gem");
    EXPECT_FALSE(button->root.get()->activeSelf());
    EXPECT_TRUE(Container(button)->activeSelf());
    // No handler is left during the wait, so a click cannot start another video.
    EXPECT_EQ(button->watchAdButton.get()->onClick.listenerCount(), 0);
    EXPECT_TRUE(button->waiting());

    // 30 of the 60 seconds have passed, so the offer stays hidden; the next step brings it to 61.
    now = now.AddSeconds(30);
    Second();
    EXPECT_FALSE(button->root.get()->activeSelf());
    now = now.AddSeconds(31);
    Second();
    EXPECT_TRUE(button->root.get()->activeSelf());
    EXPECT_FALSE(button->waiting());
    // Offered again with its handler replaced, not added twice.
    EXPECT_EQ(button->watchAdButton.get()->onClick.listenerCount(), offeredHandlers);
}

TEST_F(GemAdTest, AConnectivityChangeDuringTheWaitRefreshesAndTheWaitGoesOn) {
    GemAdButton* button = MakeButton();
    button->watchAdButton.get()->onClick.Invoke();
    ASSERT_TRUE(button->waiting());
    // Without a running wait, a missing video would hide the container. Here the refresh must
    // leave it visible and the wait untouched.
    videos->ready = false;
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::InternetConnectivityChangedMessage(false));
    EXPECT_TRUE(button->waiting());
    EXPECT_FALSE(button->root.get()->activeSelf());
    EXPECT_TRUE(Container(button)->activeSelf());

    // The video is back by the end of the cooldown: offered without any action.
    videos->ready = true;
    now = now.AddSeconds(61);
    Second();
    EXPECT_TRUE(button->root.get()->activeSelf());
}

TEST_F(GemAdTest, NoVideoAndNoWaitHidesTheWholeOffer) {
    videos->ready = false;
    GemAdButton* button = MakeButton();
    EXPECT_FALSE(Container(button)->activeSelf());
    EXPECT_FALSE(button->waiting());
}

TEST_F(GemAdTest, AVideoSkippedBeforeItsEndGivesNothingAndStartsNoCooldown) {
    // The video still counts as shown, but only one watched to its end is recorded, so the wait
    // stays zero and the offer stays up.
    videos->watchToEnd = false;
    GemAdButton* button = MakeButton();
    button->watchAdButton.get()->onClick.Invoke();
    EXPECT_EQ(videos->shown, 1);
    EXPECT_EQ(ads->AdAvailableIn<GemAd>(), TimeSpan());
    EXPECT_TRUE(button->root.get()->activeSelf());
}

TEST_F(GemAdTest, AWatchedVideoGivesThreeGemsOnTheService) {
    testsupport::EconomyStandIn service;
    auto probe = std::make_unique<platform::FakeConnectivityProbe>();
    platform::InstallConnectivityProbe(std::move(probe));
    KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
    service.SetGems(7);
    EconomyWrapper& economy = EconomyWrapper::Instance();
    // The wrapper is a single shared instance, so state from earlier tests is dropped before
    // loading and this test's state is dropped again at the end.
    economy.ResetForTests();
    economy.InitAsync();
    // Loading is asynchronous; the click must wait until it has settled, or the reward would meet
    // an economy that is not ready.
    ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    ASSERT_TRUE(economy.InitSuccesfull());

    GemAdButton* button = MakeButton();
    button->watchAdButton.get()->onClick.Invoke();
    ASSERT_TRUE(testsupport::EconomyStandIn::Settle(*app));
    // 7 gems plus the 3 of the reward; the service and the wrapper's own balance must agree.
    EXPECT_EQ(service.Gems(), 10);
    EXPECT_EQ(economy.GetBalance(EconomyWrapper::Gem), 10);
    economy.ResetForTests();
    platform::InstallConnectivityProbe(nullptr);
}

TEST_F(GemAdTest, TheDesktopHasNoVideoSoTheOfferHides) {
    // Takes out the fake that the fixture installed, so videos must not be used from here on.
    platform::InstallRewardedAds(nullptr);
    GemAdButton* button = MakeButton();
    EXPECT_FALSE(Container(button)->activeSelf());
}

}  // namespace
