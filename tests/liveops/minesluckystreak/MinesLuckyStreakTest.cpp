// The mines streak on the real bus: the streak over level ends, the save's price, the UTC end on
// the map, the level start's splash and the streak bar and save offer as views.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/LevelFailedMessage.h"
#include "foundation/messages/LevelPassedMessage.h"
#include "foundation/messages/LevelStartedMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressBoughtMessage.h"
#include "foundation/messages/MinesLuckyStreakSaveProgressTimeoutMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelType.h"
#include "liveops/LiveOpsService.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "liveops/minesluckystreak/MinesLuckyStreakViews.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"

namespace {

using CustomEventSystem::Notifier;
using PopupType = KSingletonePopupController::PopupType;
using Mode = MinesLuckyStreakProgressBar::ProgressBarMode;

// Plays the event as the game does, by sending level and map messages over the shared bus and
// reading the streak, popups, analytics and views that come of them. MakeEvent() puts a single
// event into the service, Start() sets the level data and announces the level, and Win() or Fail()
// ends it, so Start() has to come before either. The arena and master-level flags are statics that
// outlive a test, so they are reset at both ends.
class MinesLuckyStreakTest : public testsupport::AnalyticsTest {
protected:
    MinesLuckyStreakTest() {
        KLocalization::SetTexts("EN", {});
        popups = engine::GameObject::Create("Popups")->AddComponent<KSingletonePopupController>();
        KPopupPlaceholder::Install();
        MinesLuckyStreakTemplates::Register();
        service = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        service->FetchedPlayerData = true;
        clock().SetUtcNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
        KArenaData::arenaPlaying = false;
        KMetaData::IsMasterLevel = false;
        Frames(70);  // the pipeline starts
    }
    ~MinesLuckyStreakTest() override {
        service->liveOps.clear();
        KPopupPlaceholder::Uninstall();
        KArenaData::arenaPlaying = false;
        KMetaData::IsMasterLevel = false;
    }

    // The event is open from a day before to a day after the clock's present time; with no price
    // table the save costs twice the streak.
    static MinesLuckyStreakConfig Config(int32_t cap = 5, std::optional<std::vector<int32_t>> prices = std::nullopt) {
        MinesLuckyStreakConfig c;
        c.Start = TimeProvider::Current().Now().AddDays(-1);
        c.End = TimeProvider::Current().Now().AddDays(1);
        c.Version = 1;
        c.MaxMineStreak = cap;
        c.BuyPrices = std::move(prices);
        return c;
    }
    // Empties the service's list first, so a test that loops over cases leaves only the newest
    // event in it. The returned reference lasts until the next call or the destructor clears that
    // list.
    MinesLuckyStreak& MakeEvent(MinesLuckyStreakConfig config = Config()) {
        service->liveOps.clear();
        auto made = std::make_shared<MinesLuckyStreak>();
        made->LoadNewConfig(std::move(config));
        service->liveOps.push_back(made);
        return *made;
    }

    // Starts `level`; the frontier is the level after `completed`.
    static void Start(int32_t level, int32_t completed) {
        KMetaData::CurrentLevel(level);
        KMetaData::lastCompletedLevel = completed;
        std::vector<KBallType> colours{KBallType::red, KBallType::blue};
        Notifier::Instance().Notify(CustomEventSystem::LevelStartedMessage(colours));
    }
    static void Win(int32_t level) {
        Notifier::Instance().Notify(
            CustomEventSystem::LevelPassedMessage(nullptr, level, LevelType::DESTROY_ALL, false, true, false));
    }
    // Passes zeros whatever the level, so what counts is the level data left by the last Start().
    static void Fail() { Notifier::Instance().Notify(CustomEventSystem::LevelFailedMessage(0, 0, false)); }

    // Searches the whole stack, since the popup may lie under another one. The pointer belongs to
    // the stack and must not be used once that popup is closed; nullptr means it is not there.
    const KSingletonePopupController::PopupStackElement* Find(PopupType type) const {
        for (const auto& element : popups->popupStack.elements())
            if (element->type == type) return element.get();
        return nullptr;
    }

    KSingletonePopupController* popups = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(MinesLuckyStreakTest, TheStreakRisesOnFrontierWinsUpToItsCapAndAFailThereLosesIt) {
    MinesLuckyStreak& event = MakeEvent();
    // Each level is one past the last completed, so each win counts: the streak goes 1, 2, 3, 4, 5
    // and the sixth win leaves it at 5.
    for (int32_t level = 6; level <= 11; ++level) {
        Start(level, level - 1);
        Win(level);
    }
    EXPECT_EQ(event.GetCurrentStreak(), 5) << "six wins, a cap of 5";
    Start(12, 11);
    EXPECT_TRUE(event.PlayerHasSomeMineStreak()) << "the next new level starts with the streak's mines";
    EXPECT_EQ(event.GetStartLevelStreak(), 5);

    // An old level counts for nothing, won or lost.
    Start(3, 11);
    EXPECT_FALSE(event.PlayerHasSomeMineStreak());
    Win(3);
    Fail();
    EXPECT_EQ(event.GetCurrentStreak(), 5);

    // The arena counts only its master levels.
    KArenaData::arenaPlaying = true;
    Start(12, 11);
    Fail();
    EXPECT_EQ(event.GetCurrentStreak(), 5) << "an arena level is not the frontier";
    KMetaData::IsMasterLevel = true;
    // Level 2 lies far behind 11, so only the master-level flag can make this fail count; it drops
    // the streak to 0 but not the recorded highest of 5.
    Start(2, 11);
    Fail();
    EXPECT_EQ(event.GetCurrentStreak(), 0) << "a master level counts, even in the arena";
    EXPECT_EQ(event.PlayerData().HighestWinStreak, 5);
}

// With a cap of 5 the save gives 3 + 1 = 4; with a cap of 3 the same sum is cut back to 3. The
// streak is written before Start(), because the save builds on the value the level began with and
// not on the 0 after the fail.
TEST_F(MinesLuckyStreakTest, ABoughtSaveRestoresTheStartStreakPlusOneWithinTheCap) {
    struct Case {
        int32_t cap, expected;
    };
    for (const Case c : {Case{5, 4}, Case{3, 3}}) {
        SCOPED_TRACE(c.cap);
        MinesLuckyStreak& event = MakeEvent(Config(c.cap));
        event.PlayerData().WinStreak = 3;
        Start(9, 8);
        Fail();
        EXPECT_EQ(event.GetCurrentStreak(), 0);
        Notifier::Instance().Notify(CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage{});
        EXPECT_EQ(event.GetCurrentStreak(), c.expected);
    }
}

TEST_F(MinesLuckyStreakTest, TheSavesPriceComesFromItsTableOrIsTwiceTheStreak) {
    struct Case {
        std::optional<std::vector<int32_t>> prices;
        int32_t streak, price;
    };
    const std::vector<int32_t> table{0, 10, 20, 40};
    // A streak of 2 reads table[2] = 20; a streak of 4 lies past the last index, 3, and falls back
    // to 2 * 4 = 8; without a table the price is 2 * 2 = 4.
    for (const Case& c : {Case{table, 2, 20}, Case{table, 4, 8}, Case{std::nullopt, 2, 4}}) {
        MinesLuckyStreak& event = MakeEvent(Config(8, c.prices));
        event.PlayerData().WinStreak = c.streak;
        Start(9, 8);
        EXPECT_EQ(event.GetBuyPrice(), c.price) << c.streak;
    }
}

TEST_F(MinesLuckyStreakTest, OnTheMapTheEndIsCheckedInUtc) {
    // Five hours west of UTC: the local end is still an hour away, UTC has passed it.
    clock().SetLocalOffset(engine::TimeSpan::FromHours(-5));
    MinesLuckyStreakConfig config = Config();
    // Noon UTC is 07:00 local, so this end is 08:00; held against UTC it is already four hours
    // gone.
    config.End = TimeProvider::Current().Now().AddHours(1);
    MinesLuckyStreak& event = MakeEvent(config);
    // Started by hand so the map arrival finds a running event; it is still active here, so it is
    // the map message that ends it.
    event.Config()->StartLiveOps();
    ASSERT_TRUE(event.IsActive());
    int ends = 0;
    auto counted = Notifier::Instance().Subscribe<ContentEndMessage>([&](const ContentEndMessage&) { ++ends; });
    Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
    EXPECT_TRUE(event.HasEnded());
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(SentRecords("event_ended").size(), 1u);
    clock().SetLocalOffset(engine::TimeSpan());
}

TEST_F(MinesLuckyStreakTest, TheFirstMapArrivalStartsTheEventWithItsStartPopup) {
    MinesLuckyStreak& event = MakeEvent();
    Notifier::Instance().Notify(CustomEventSystem::SceneMapLoadedMessage(1));
    EXPECT_TRUE(event.HasStarted());
    const auto* start = Find(PopupType::MinesLuckyStreakStartEventPopup);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::any_cast<engine::DateTime>(start->param.at(0)), event.Config()->End);
    EXPECT_EQ(SentRecords("event_started").size(), 1u);
}

// The level start waits on the splash: without a streak it goes on at once, with one it waits
// for the splash to hide.
TEST_F(MinesLuckyStreakTest, TheLevelStartWaitsForTheSplashOnlyWithAStreak) {
    MinesLuckyStreak& event = MakeEvent();
    auto done = std::make_shared<bool>(false);
    // The event and the flag come in as parameters, which a coroutine copies into its own frame;
    // the shared pointer keeps the flag alive while the coroutine is still suspended.
    auto wait = [](MinesLuckyStreak* e, std::shared_ptr<bool> flag) -> engine::Routine {
        co_await e->ShowLuckyStreakInLevelSplash();
        *flag = true;
    };
    Start(9, 8);
    service->StartCoroutine(wait(&event, done));
    Frames(2);
    EXPECT_TRUE(*done) << "streak 0: no splash";
    EXPECT_EQ(Find(PopupType::MinesLuckyStreakInLevelSplashPopup), nullptr);

    event.PlayerData().WinStreak = 3;
    Start(9, 8);
    *done = false;
    service->StartCoroutine(wait(&event, done));
    Frames(2);
    const auto* splash = Find(PopupType::MinesLuckyStreakInLevelSplashPopup);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(std::any_cast<int32_t>(splash->param.at(1)), 3);
    Frames(30);
    EXPECT_FALSE(*done) << "play waits";
    // The splash's first parameter is the callback for its hiding; calling it is what lets the
    // waiting coroutine go on, while the half second before changed nothing.
    std::any_cast<std::function<void()>>(splash->param.at(0))();
    Frames(2);
    EXPECT_TRUE(*done);
}

TEST_F(MinesLuckyStreakTest, TheStreakBarPlacesItsDividersAndMovesItsFill) {
    MinesLuckyStreak& event = MakeEvent();
    engine::GameObject* root = engine::GameObject::Create("Root");
    MinesLuckyStreakProgressBar* bar =
        MinesLuckyStreakTemplates::CreateProgressBar(*root, Mode::Play, {300, 30}, {0, 0});
    Frames(2);
    const std::vector<float> dividers = bar->DividerPositions();
    ASSERT_EQ(dividers.size(), 4u);
    // A cap of 5 gives four inner dividers, at 0.28, 0.46, 0.64 and 0.82. The fill follows the
    // same steps from 0.1 at streak 0, so a streak of 1 ends on the first divider: 0.1 + 0.18 =
    // 0.28.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(dividers[i], 0.28f + 0.18f * static_cast<float>(i), 1e-5f);
    EXPECT_EQ(bar->counterText->text(), "0/5");
    EXPECT_NEAR(bar->slider->fillAmount(), 0.1f, 1e-5f);

    Notifier::Instance().Notify(CustomEventSystem::MinesLuckyStreakSaveProgressBoughtMessage{});
    Frames(80);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(bar->counterText->text(), "1/5");
    EXPECT_NEAR(bar->slider->fillAmount(), 0.28f, 1e-5f);
    // The timeout goes below the resting fill of 0.1 that an ordinary streak of 0 shows.
    Notifier::Instance().Notify(CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage{});
    Frames(80);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->slider->fillAmount(), 0) << "emptied completely";

    // On the level-complete popup after a rise from 2 to 3: from 2/5 to 3/5.
    event.PlayerData().WinStreak = 2;
    Start(9, 8);
    Win(9);
    ASSERT_TRUE(event.ShouldShowOnLevelWin());
    // Built after the win, with the streak already at 3, yet the bar opens on the earlier 2 and
    // climbs during the following frames.
    MinesLuckyStreakWinRoot* win = MinesLuckyStreakTemplates::CreateWinRoot(*root, {0, 0});
    auto* winBar = win->gameObject().GetComponentInChildren<MinesLuckyStreakProgressBar>(true);
    ASSERT_NE(winBar, nullptr);
    Frames(1);
    EXPECT_TRUE(win->root->activeSelf());
    EXPECT_EQ(winBar->counterText->text(), "2/5");
    Frames(90);
    EXPECT_EQ(winBar->counterText->text(), "3/5");
    EXPECT_NEAR(winBar->slider->fillAmount(), MinesLuckyStreakProgressBar::FillFor(3, 5), 1e-5f);
}

TEST_F(MinesLuckyStreakTest, TheWinPanelHidesWhenTheLevelRaisedNothing) {
    MakeEvent();
    // With 8 levels completed the newest is 9, so winning level 3 leaves the streak alone and the
    // panel has no rise to show.
    Start(3, 8);
    Win(3);
    engine::GameObject* root = engine::GameObject::Create("Root");
    MinesLuckyStreakWinRoot* win = MinesLuckyStreakTemplates::CreateWinRoot(*root, {0, 0});
    Frames(1);
    EXPECT_FALSE(win->root->activeSelf());
}

// Sets up the save offer with a host, a retry counter and an object to be hidden, then follows
// what can become of it: the countdown running out, the countdown being stopped, and the shop
// opening for want of gold.
class SaveOfferTest : public MinesLuckyStreakTest {
protected:
    // The offer of a level failed with `streak`, as the level-failed popup starts it.
    MinesLuckyStreakFailRoot* Offer(int32_t streak) {
        MinesLuckyStreak& event = MakeEvent(Config(5, std::vector<int32_t>{0, 2, 4, 6}));
        event.PlayerData().WinStreak = streak;
        Start(9, 8);
        engine::GameObject* host = engine::GameObject::Create("Host");
        hidden = engine::GameObject::Create("FailRoot", host);
        MinesLuckyStreakFailRoot* offer = MinesLuckyStreakTemplates::CreateFailRoot(*host);
        EXPECT_TRUE(event.PlayerHasSomeMineStreak());
        // Init() runs while the streak still stands and hides the object it is given; Fail() then
        // drops the streak to 0, and the offer goes on showing the price of the failed level.
        offer->Init([this] { ++finished; }, {hidden->handle()});
        Fail();
        return offer;
    }
    int finished = 0;
    engine::GameObject* hidden = nullptr;
};

TEST_F(SaveOfferTest, TheCountdownRunsFromFifteenAndItsLastTickLosesTheOffer) {
    int lost = 0;
    auto counted = Notifier::Instance().Subscribe<CustomEventSystem::MinesLuckyStreakSaveProgressTimeoutMessage>(
        [&](const auto&) { ++lost; });
    MinesLuckyStreakFailRoot* offer = Offer(2);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(offer->buyPriceTXT->text(), "4");
    EXPECT_EQ(offer->timerTXT->text(), "15s");
    Frames(1);
    // Fourteen passes bring 15 down to 1, and the fifteenth tick below reports the timeout; the
    // callback follows a second after that.
    for (int left = 14; left >= 1; --left) {
        Frames(60);
        EXPECT_EQ(offer->timerTXT->text(), std::to_string(left) + "s");
    }
    EXPECT_EQ(lost, 0);
    Frames(60);
    EXPECT_EQ(lost, 1) << "the tick after 1s";
    EXPECT_EQ(finished, 0);
    Frames(62);
    EXPECT_EQ(finished, 1) << "the retry a second later";
}

TEST_F(SaveOfferTest, TheInfoPopupOrBeingHiddenStopsTheCountdownForGood) {
    for (const char* how : {"info", "hidden"}) {
        SCOPED_TRACE(how);
        MinesLuckyStreakFailRoot* offer = Offer(2);
        Frames(1);
        if (std::string(how) == "info") {
            offer->infoButton->Press();
            Frames(1);
            EXPECT_NE(Find(PopupType::MinesLuckyStreakInfoPopup), nullptr);
        } else {
            offer->gameObject().SetActive(false);  // the shop over it
            Frames(1);
            offer->gameObject().SetActive(true);
        }
        // Twenty seconds is longer than the whole countdown of 15, so a countdown that went on, or
        // began again on reactivation, would have ended the offer by now.
        Frames(20 * 60);
        EXPECT_FALSE(offer->counting());
        EXPECT_FALSE(offer->timerRoot->activeSelf());
        EXPECT_EQ(finished, 0) << "the offer stands until bought or closed";
        offer->closeButton->Press();
        Frames(62);
        EXPECT_EQ(finished, 1);
        finished = 0;
        popups->HideAllPopups();
        Frames(1);
    }
}

TEST_F(SaveOfferTest, TooLittleGoldOpensTheShopAndLeavesTheOfferWithoutItsCountdown) {
    KPlayer::gold = 1;
    // A streak of 3 costs 6, more than the 1 gold the player has.
    MinesLuckyStreakFailRoot* offer = Offer(3);
    offer->buyButton->Press();
    Frames(2);
    EXPECT_NE(Find(PopupType::ShopPopup), nullptr);
    EXPECT_FALSE(offer->counting());
    EXPECT_TRUE(offer->root->activeSelf());
    Frames(20 * 60);
    EXPECT_EQ(finished, 0);
}

}  // namespace
