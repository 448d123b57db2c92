// The continue offer after a lost level, driven through its buttons by name: its price, the free
// early offer, its bonus, the tap guard, the countdown, the second views and every way to pay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelRewindFixture.h"
#include "backend/api/KDBWebService.h"
#include "foundation/ABTestingController.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "player/KPlayer.h"
#include "ranking/KArenaData.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "ranking/RuneRace.h"
#include "ranking/RuneRaceCollector.h"
#include "ranking/RuneRaceExitRewindView.h"
#include "SourceDirs.h"
#include "support/ScopedAssetsFolder.h"
#include "shop/offers/RewindOffer.h"

namespace {

using namespace std::chrono_literals;
using standin::Fault;
using PopupType = KSingletonePopupController::PopupType;

// Plays a lost level up to its continue offer and then acts on the offer as a player would. A test
// sets the level and the gold with UseLevelNumber, opens the offer, waits out the tap guard with
// PassGuard, presses a button by name and runs frames until the backend has answered or the popup
// has left. The results are read from the player's gold, the backend's ledger, the popup stack and
// KEndLevel. Much of that state is static and outlives a popup, so tests that loop over cases call
// Reset between them.
class LevelRewindPopupTest : public testsupport::LevelRewindTest {
protected:
    // Loses the level; the offer that came up, or null.
    KPopupLevelRewind* Open() {
        LoseLevel();
        KPopupLevelRewind* offer = Offer();
        // ASSERT_* needs a function returning void, so a missing offer is only recorded here and
        // null is returned. A test that uses the pointer has to check it again.
        EXPECT_NE(offer, nullptr) << "the continue offer is on top";
        return offer;
    }
    // Takes every popup away before the next case.
    void Reset() {
        // Clearing the popups alone would not be enough: the flags below are static and would
        // carry one case's arena, pause or end-game state into the next.
        ClearPopups();
        KPopupLevelRewind::Opened = false;
        KArenaData::arenaPlaying = false;
        KMain::isGamePaused.Clear();
        KEndLevel::Initialize();
    }
    // Lets the out-animation end.
    void Leave() { Frames(30, kFrame); }
    // Pays the shown price and waits for the backend.
    void Pay() {
        // A failed ASSERT leaves Pay but not the test that called it, so callers check the outcome
        // themselves. Leave comes last because the backend's answer has to be in before the
        // closing animation is played out.
        ASSERT_TRUE(Press("PayPopupButton"));
        ASSERT_TRUE(RunUntilAnswered());
        Leave();
    }
    // A declined offer leaves the screen too, so the closed popup alone proves nothing. The
    // end-game state must be over as well.
    bool Continued() const { return !KEndLevel::IsEndGame() && !popups->IsPopupOpened(PopupType::PopupLevelRewind); }
};

// One row of the price table. scored goes to UseLevelNumber as its third argument and decides
// whether part of the gold is hidden.
struct FirstPriceCase {
    const char* name;
    int32_t gold;
    int32_t scored;
    int32_t price;
};

TEST_F(LevelRewindPopupTest, TheFirstPriceFollowsTheVisibleGold) {
    // With 5 visible gold the first price is 6 instead of 9. The last row holds 55 gold but shows
    // 55 - 50 = 5, so it must cost the same as the first row; judged by the full 55 it would cost
    // 9. The exact amount at which the price changes, somewhere between 5 and 20, is not pinned
    // here.
    const FirstPriceCase cases[] = {{"FewVisibleGold", 5, 12, 6},
                                    {"EnoughGold", 20, 12, 9},
                                    // Below ten scored levels 50 gold are hidden: 5 are visible.
                                    {"HiddenGold", 55, 3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevelNumber(30, c.gold, c.scored);
        KPopupLevelRewind* offer = Open();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->rewindPrice, c.price);
        // The number on the button has to be the price that will be charged, so both are compared
        // with the same value.
        EXPECT_EQ(TextOf("ButtonGoldAmmount"), std::to_string(c.price));
        Reset();
    }
}

TEST_F(LevelRewindPopupTest, PaidContinuesRaiseThePriceAndAVideoContinueDoesNot) {
    // 60 gold covers the three paid continues, 9 + 12 + 15 = 36, so the shop never comes between
    // the rounds.
    UseLevelNumber(30, 60);
    // A bonus would hide the video button.
    KGameSettings::rewindRewardBoosterActive = false;
    std::vector<int32_t> prices;
    // The video comes third, after the price has already risen twice. The last round then shows
    // whether it raised the price again.
    for (const char* way : {"gold", "gold", "video", "gold"}) {
        SCOPED_TRACE(way);
        Open();
        PassGuard();
        // Read before paying, since the popup and its price are gone once the continue is taken.
        prices.push_back(Offer()->rewindPrice);
        if (std::string(way) == "gold") {
            Pay();
        } else {
            Frames(70, kFrame);  // the video watcher looks once a second
            ASSERT_TRUE(Press("WatchAdButton"));
            Leave();
        }
        // Each round loses the same running level again, so a round that did not continue would
        // make the following prices meaningless.
        ASSERT_TRUE(Continued());
    }
    // 9 rises by 3 to 12 and by 3 to 15 after the two paid continues. The video leaves it at 15
    // for the last payment.
    EXPECT_EQ(prices, (std::vector<int32_t>{9, 12, 15, 15}));
    EXPECT_EQ(KPlayer::gold, 60 - 9 - 12 - 15);
    // The device and the backend keep their own totals. Both must end at 24, or a payment was
    // booked on one side only.
    EXPECT_EQ(ledger->Total(), 60 - 9 - 12 - 15);
    EXPECT_EQ(main->coinsUsedCounter, 36);
    // Four continues were taken, but this counter leaves out the video.
    EXPECT_EQ(main->rewindCounterForPaidOnly, 3);
    EXPECT_EQ(ads->lastPlacement, "rewind");
}

// One row of the free-offer table. continuesUsed becomes the level's rewindCounter, failedBefore
// its entry in levelFail, and free is the expected kind of offer.
struct OfferKindCase {
    const char* name;
    int32_t level;
    int32_t continuesUsed;
    int32_t failedBefore;
    bool arena;
    bool free;
};

TEST_F(LevelRewindPopupTest, EarlyLevelsOfferOnlyTheFreeContinue) {
    // Levels 7 and 15 get the free continue. Each of the other rows breaks a single condition: a
    // level above 15, a continue already used, an earlier fail, or the arena. A row that fails
    // therefore names the condition that was lost.
    const OfferKindCase cases[] = {
        {"FirstContinueOnLevel7", 7, 0, 0, false, true},  {"Level15", 15, 0, 0, false, true},
        {"Level16", 16, 0, 0, false, false},              {"SecondContinue", 7, 1, 0, false, false},
        {"FailedBefore", 7, 0, 1, false, false},          {"Arena", 7, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevelNumber(c.level, 40, 6);
        main->rewindCounter = c.continuesUsed;
        KLevelBalanceSystem::LoadLevelFail();
        // Written after the load and before Open, so this is the number of fails the offer finds.
        KLevelBalanceSystem::levelFail[c.level] = c.failedBefore;
        KArenaData::arenaPlaying = c.arena;
        Open();
        // Exactly one of the two buttons may show. With both, a player could pay for a continue
        // that is free.
        EXPECT_EQ(Shown("FreeButton"), c.free);
        EXPECT_EQ(Shown("PayPopupButton"), !c.free);
        if (c.free) {
            PassGuard();
            ASSERT_TRUE(Press("FreeButton"));
            Leave();
            EXPECT_TRUE(Continued());
            EXPECT_EQ(KPlayer::gold, 40) << "the free continue costs nothing";
            // The free path must not reach the backend at all, not even with a spend of zero.
            EXPECT_EQ(GoldRequests(), 0u);
        }
        Reset();
    }
}

TEST_F(LevelRewindPopupTest, TheFirstLevelsVariantMakesThePayButtonFree) {
    ABTestingController::RemoteVars()["UxUiAll"] = "true";
    UseLevelNumber(3, 40, 2);
    // One used continue already rules out the early free offer, so the zero price below can come
    // only from the variant.
    main->rewindCounter = 1;  // a paid offer otherwise
    KPopupLevelRewind* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->firstLevelsVariant);
    // The variant keeps the pay button and sets its price to 0, unlike the early offer, which
    // swaps in FreeButton. No bonus goes with it.
    EXPECT_EQ(offer->rewindPrice, 0);
    EXPECT_FALSE(offer->buyReward.has_value());
    EXPECT_TRUE(Shown("PayPopupButton"));
    EXPECT_TRUE(Shown("CrossImage"));
    ASSERT_NE(offer->payButtonText.get(), nullptr);
    // The expected text is looked up by its key, so the check does not depend on the wording of
    // the translation.
    EXPECT_EQ(offer->payButtonText->text(), KLocalization::Get("free"));
    PassGuard();
    ASSERT_TRUE(Press("PayPopupButton"));
    // Pay is not used here because it waits for the backend, and this press sends no gold request.
    Leave();
    EXPECT_TRUE(Continued());
    EXPECT_EQ(KPlayer::gold, 40);
    EXPECT_EQ(GoldRequests(), 0u);
}

TEST_F(LevelRewindPopupTest, TheBonusGoesWithThePaidContinue) {
    struct Case {
        const char* name;
        int32_t lives;
        int32_t continuesUsed;
        bool arena;
        RewardType bonus;
    };
    // No lives on the first continue gives infinite lives, and a later continue gives the booster
    // even with 3 lives left. The last row has no lives either, so only the arena can be what
    // takes its bonus away.
    const Case cases[] = {{"NoLivesFirstContinue", 0, 0, false, RewardType::infinity_lives},
                          {"LaterContinueWithTheGreenBooster", 3, 1, false, RewardType::thunderbolt},
                          {"LivesLeftFirstContinue", 3, 0, false, RewardType::none},
                          {"Arena", 0, 0, true, RewardType::none}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevelNumber(300, 100, 400);  // every booster unlocked
        KPlayer::lives = c.lives;
        main->rewindCounter = c.continuesUsed;
        KArenaData::arenaPlaying = c.arena;
        KPopupLevelRewind* offer = Open();
        ASSERT_NE(offer, nullptr);
        // buyReward is empty when there is no bonus. That is mapped to RewardType::none so that
        // one comparison serves all four rows.
        EXPECT_EQ(offer->buyReward ? offer->buyReward->type : RewardType::none, c.bonus);
        EXPECT_EQ(Shown("RewindWithBooster"), c.bonus != RewardType::none);
        // Only this row is paid through to the end. For the others it is enough that the offer
        // shows the right bonus.
        if (c.bonus == RewardType::infinity_lives) {
            EXPECT_EQ(offer->buyReward->amount, 20);
            PassGuard();
            Pay();
            EXPECT_TRUE(KPlayer::InfinityLivesPlayON()) << "the paid continue grants the bonus";
        }
        Reset();
    }
}

TEST_F(LevelRewindPopupTest, TapsDuringTheGuardDoNothingAndCountOncePerPopup) {
    UseLevelNumber(30, 40);
    Open();
    // Press reports success although the popup ignores the tap, so its result says nothing about
    // the guard. The effects are checked further down.
    EXPECT_TRUE(Press("ClickBlocker"));
    EXPECT_TRUE(Press("PayPopupButton"));
    EXPECT_TRUE(Press("ButtonClose"));
    // Gives a wrongly accepted payment or close some time to show before the checks.
    Frames(20, kFrame);
    EXPECT_EQ(GoldRequests(), 0u);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelRewind)) << "neither paid nor declined";
    // Three guarded taps on one popup, the blocker's included, count as one.
    EXPECT_EQ(KPopupLevelRewind::accidentalClickCounter, 1);
    PassGuard();
    ASSERT_TRUE(Press("ButtonClose"));
    Leave();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelRewind));

    // The next offer in the same level counts its own guarded tap.
    Reset();
    Open();
    // The results are not checked, since at level 30 FreeButton is not on offer. The static
    // counter is left alone by Reset, so it goes from 1 to 2 for the second popup, again by one
    // for two taps.
    Press("FreeButton");
    Press("PayPopupButton");
    EXPECT_EQ(KPopupLevelRewind::accidentalClickCounter, 2);
}

TEST_F(LevelRewindPopupTest, TheCountdownRunsFromFifteenAndThenDeclines) {
    UseLevelNumber(30, 40);
    Open();
    // The first text is taken right after opening. The loop adds one for each of the next 14
    // seconds, at 60 frames a second, which makes fifteen texts from 15s to 1s.
    std::vector<std::string> shown{TextOf("TimerTxt")};
    for (int second = 1; second < 15; ++second) {
        Frames(60, kFrame);
        shown.push_back(TextOf("TimerTxt"));
    }
    EXPECT_EQ(shown.front(), "15s");
    EXPECT_EQ(shown.back(), "1s");
    EXPECT_EQ(shown.size(), 15u);
    // With 1s still showing, the offer must not have declined yet.
    EXPECT_FALSE(KEndLevel::EndGameBallsEntering());
    // 60 frames use up the last second, and two more let the decline take effect.
    Frames(62, kFrame);
    EXPECT_TRUE(KEndLevel::EndGameBallsEntering()) << "declined: the marbles run in";
    Leave();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    // There is no Reset in this test, so the popup itself must have cleared the flag.
    EXPECT_FALSE(KPopupLevelRewind::Opened);
}

TEST_F(LevelRewindPopupTest, TheCurrencyViewStopsTheCountdownAndItsCloseDeclines) {
    UseLevelNumber(30, 40);
    main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
    // Three pieces are collected, which is what the view must show as the loss: -3.
    for (int i = 0; i < 3; ++i) main->shooterCollectableSpawnSystem->CollectCurrency();
    Open();
    PassGuard();
    // With something to lose, the close button leads to the second view instead of declining at
    // once.
    ASSERT_TRUE(Press("ButtonClose"));
    Frames(1, kFrame);
    EXPECT_EQ(State(), "CurrencyRewind_in");
    EXPECT_EQ(TextOf("CurrencyLoseAmountText"), "-3");
    EXPECT_TRUE(Shown("PayButtonCurrencyView"));
    // 16 seconds is longer than the whole 15 second countdown, so a countdown that still ran under
    // the view would have declined by now.
    Frames(16 * 60, kFrame);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelRewind)) << "no decline under a second view";
    ASSERT_TRUE(Press("CloseButtonCurrencyView"));
    EXPECT_EQ(State(), "CurrencyRewind_out");
    // The decline counts from the press, while the view's closing animation is still playing.
    EXPECT_TRUE(KEndLevel::EndGameBallsEntering()) << "declined: the marbles run in";
    Leave();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelFailed)) << "the board ran empty";
}

TEST_F(LevelRewindPopupTest, TheRankingViewShowsTheJewelsAtStake) {
    UseLevelNumber(30, 40);
    auto event = std::make_shared<JewelCarnival>();
    event->Type = KReType::JewelCarnival;
    event->IsSkinEnabled = true;
    KPlayer::RankingEvent = event;
    // Four items are at stake in this level, which gives the -4 below. The text is already filled
    // in when the offer opens, before the ranking view is shown.
    main->specialArenaItemsInLevel(4);
    KPopupLevelRewind* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(TextOf("TextOrnament"), "-4");
    PassGuard();
    ASSERT_TRUE(Press("ButtonClose"));
    Frames(1, kFrame);
    EXPECT_EQ(State(), "JewelCarnivalRewind_in");
    // The reason names the kind of event that opened the view. The rune race test gets a different
    // one from the same button.
    EXPECT_EQ(offer->_closeReason, "JewelCarnival");
    EXPECT_TRUE(Shown("JewelObj"));
    ASSERT_TRUE(Press("CloseButton2"));
    EXPECT_EQ(State(), "JewelCarnivalRewind_out");
    Leave();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    // The event is held by a static pointer and would otherwise still be running in later tests.
    KPlayer::RankingEvent = nullptr;
}

TEST_F(LevelRewindPopupTest, TheRankingViewOfARuneRaceShowsWhatGivingUpCosts) {
    testsupport::ScopedAssetsFolder shipped(MARBLE_ASSETS_DIR);
    // The skin is cached across tests. Without this, one read from another assets folder could
    // supply the texts compared below; the clear at the end keeps this one from later tests.
    KPlayer::ClearCachedSkin();
    UseLevelNumber(30, 40);
    auto race = std::make_shared<RuneRace>();
    race->State = KReCore::KReState::Rankings;
    race->IsSkinEnabled = true;
    // Level 30 lies within the race, which runs from 10 to 400.
    race->StartLevel = 10;
    race->MaxLevel = 400;
    // One earlier fail on level 30 puts the main rune at Silver. Giving up would bring it down to
    // Bronze, which is why the view shows Silver and then Bronze.
    race->FailCounter[30] = 1;
    KPlayer::RankingEvent = race;
    RuneRaceCollector::collectedInAtmLevel = {RuneRaceCollector::MainRune()};
    auto minor = RuneRace::GetVizuvArOzudozCollectableData(RuneRace::CrownType::SilverMinor);
    // Marked before it is added, because the vector keeps its own copy.
    minor.collected = true;
    RuneRaceCollector::collectedInAtmLevel.push_back(minor);
    KPopupLevelRewind* offer = Open();
    ASSERT_NE(offer, nullptr);
    PassGuard();
    ASSERT_TRUE(Press("ButtonClose"));
    Frames(1, kFrame);
    EXPECT_EQ(offer->_closeReason, "RuneRace");
    EXPECT_FALSE(Shown("JewelObj"));
    EXPECT_FALSE(Shown("TextOrnament")) << "no jewel count for runes";
    ASSERT_TRUE(Shown("RuneRaceExitRewindView"));
    // The expected texts come from the same lookups the game uses, so they follow the shipped skin
    // and not a wording fixed here.
    auto* view = Element("RuneRaceExitRewindView")->GetComponent<RuneRaceExitRewindView>();
    EXPECT_EQ(view->botText->text(), RePopupKit::SkinText("ExitRewind"));
    EXPECT_EQ(view->mainRuneText->text(), RuneRace::GetTryText(RuneRace::CrownType::Silver));
    EXPECT_EQ(view->mainRuneToText->text(), RuneRace::GetTryText(RuneRace::CrownType::Bronze));
    // Two runes were put in, but the total equals the minor rune's score alone. The main rune is
    // shown through its own two texts.
    EXPECT_EQ(view->totalScoreText->text(), std::to_string(minor.score));
    ASSERT_TRUE(Press("CloseButton2"));
    Leave();
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    KPlayer::RankingEvent = nullptr;
    RuneRaceCollector::collectedInAtmLevel.clear();
    KPlayer::ClearCachedSkin();
}

TEST_F(LevelRewindPopupTest, PayingFromTheCurrencyViewContinuesWithoutTheRankingView) {
    UseLevelNumber(30, 40);
    main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
    main->shooterCollectableSpawnSystem->CollectCurrency();
    auto event = std::make_shared<JewelCarnival>();
    event->Type = KReType::JewelCarnival;
    event->IsSkinEnabled = true;
    KPlayer::RankingEvent = event;
    // Currency and jewels are both at stake, so closing step by step would lead from the currency
    // view to the ranking view.
    main->specialArenaItemsInLevel(2);
    Open();
    PassGuard();
    ASSERT_TRUE(Press("ButtonClose"));
    Frames(1, kFrame);
    ASSERT_EQ(State(), "CurrencyRewind_in");
    // The view has its own pay button. Pay would press the one on the main offer.
    ASSERT_TRUE(Press("PayButtonCurrencyView"));
    ASSERT_TRUE(RunUntilAnswered());
    // This state is the passage from the currency view to the ranking view, the step a decline
    // could take but a payment must skip.
    EXPECT_NE(State(), "CurrencyRewind_out_ToRanked_in") << "a paid continue is not offered again";
    EXPECT_FALSE(Shown("RankingView"));
    Leave();
    EXPECT_TRUE(Continued());
    EXPECT_EQ(KPlayer::gold, 40 - 9);
    KPlayer::RankingEvent = nullptr;
}

TEST_F(LevelRewindPopupTest, TheCountdownWaitsForAPaymentTheBackendHasNotAnswered) {
    UseLevelNumber(30, 40);
    Open();
    // 14 of the 15 seconds are used up, so the payment starts with a single second left.
    Frames(14 * 60, kFrame);
    ASSERT_EQ(TextOf("TimerTxt"), "1s");
    // Held long enough for the frames run meanwhile to pass the countdown's end many times.
    backend.SetHoldTime(1500ms);
    ASSERT_TRUE(Press("PayPopupButton"));
    // Frames keep running while the answer is held back. A countdown that did not stop for the
    // payment would decline in that time.
    ASSERT_TRUE(RunUntilAnswered());
    Leave();
    EXPECT_TRUE(Continued()) << "paid, so continued rather than declined";
    EXPECT_FALSE(KEndLevel::EndGameBallsEntering());
    // 40 - 9: the payment was booked once.
    EXPECT_EQ(KPlayer::gold, 31);
}

TEST_F(LevelRewindPopupTest, TooLittleGoldOpensTheShopOverTheOffer) {
    // 4 gold is less than either first price, 6 or 9.
    UseLevelNumber(30, 4);
    Open();
    PassGuard();
    ASSERT_TRUE(Press("PayPopupButton"));
    Frames(2, kFrame);
    // The shortage is seen on the device, so no spend is sent to be refused.
    EXPECT_EQ(GoldRequests(), 0u);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::ShopPopup));
    // The offer stays beneath the shop, so the player can come back to it after buying.
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    EXPECT_EQ(KPlayer::gold, 4);
}

TEST_F(LevelRewindPopupTest, FailedPaymentsLeaveTheGoldAndTheOffer) {
    // shownOver is the popup that must appear on top of the offer. goldAfter stays at 40 unless
    // the backend's reply brings a total of its own.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        PopupType shownOver;
        // The backend's total is installed with its refusal.
        int32_t goldAfter = 40;
    };
    const Case cases[] = {
        {"Offline", [this] { network->SetOnline(false); }, PopupType::PopupInfo},
        // The backend holds less gold than the device shows and refuses the spend.
        {"Refused", [this] { ledger.emplace(backend, 3); }, PopupType::ShopPopup, 3},
        {"GarbledReply",
         [this] { backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Garbled); },
         PopupType::ShopPopup},
        {"TimeOut",
         [this] {
             // The limit of 1 is well below the 4 seconds the reply is held, so the wait ends
             // before an answer can arrive.
             KDBWebService::goldSyncTimeLimit = 1;
             backend.SetHoldTime(4s);
             backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Timeout);
         },
         PopupType::PopupInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLevelNumber(30, 40);
        // Runs after UseLevelNumber has set the 40 gold, so the ledger of 3 really disagrees with
        // the device.
        c.arrange();
        Open();
        PassGuard();
        ASSERT_TRUE(Press("PayPopupButton"));
        ASSERT_TRUE(RunUntilAnswered());
        Frames(2, kFrame);
        // Only the refusal carries a usable total, so that row ends at 3. In the others the device
        // keeps its 40.
        EXPECT_EQ(KPlayer::gold, c.goldAfter);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
        EXPECT_TRUE(popups->IsPopupOpened(c.shownOver));
        EXPECT_TRUE(KEndLevel::IsEndGame()) << "no continue was given";
        EXPECT_FALSE(KEndLevel::EndGameBallsEntering()) << "nor declined";
        Reset();
        // Network, faults and hold time are put back so that the next case fails for its own
        // reason alone.
        network->SetOnline(true);
        backend.ClearFaults();
        backend.SetHoldTime(0ms);
    }
}

TEST_F(LevelRewindPopupTest, AContinueBoughtInTheShopIsTakenWhenTheOfferComesBack) {
    UseLevelNumber(30, 2);
    Open();
    PassGuard();
    ASSERT_TRUE(Press("BuyGoldButton"));
    Frames(2, kFrame);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::ShopPopup));
    EXPECT_TRUE(RewindOffer::IsAvailable()) << "2 gold cannot pay the continue";
    // Stands in for a finished purchase, without going through the shop's own payment.
    RewindOffer::OnPurchased();
    // Closing the shop brings the offer back to the top, and there it finds the bought continue
    // waiting.
    popups->ClosePopupByType(PopupType::ShopPopup);
    Frames(3, kFrame);
    // Cleared once taken, so one purchase cannot give a second continue.
    EXPECT_FALSE(RewindOffer::IsFreeRewindReady);
    Leave();
    EXPECT_TRUE(Continued());
    EXPECT_EQ(KPlayer::gold, 2);
    EXPECT_EQ(GoldRequests(), 0u);
}

TEST_F(LevelRewindPopupTest, TheArenaPlaysItsOwnVideoPlacement) {
    UseLevelNumber(30, 40);
    KArenaData::arenaPlaying = true;  // no bonus in the arena
    Open();
    // The video button appears only after the watcher's once-a-second look, so a little more than
    // 60 frames are run.
    Frames(70, kFrame);
    ASSERT_TRUE(Shown("WatchAdButton"));
    EXPECT_TRUE(Shown("ExtendedBckgrnd"));
    ASSERT_TRUE(Press("WatchAdButton"));
    Leave();
    // Outside the arena the same button plays the placement "rewind".
    EXPECT_EQ(ads->lastPlacement, "arenaRewind");
    EXPECT_TRUE(Continued());
    EXPECT_EQ(main->rewindCounter, 0) << "a video continue is not counted";
    KArenaData::arenaPlaying = false;
}

TEST_F(LevelRewindPopupTest, TheDeviceLogNamesLevelContinuesAndFails) {
    UseLevelNumber(7, 40, 6);
    KLevelBalanceSystem::LoadLevelFail();
    KLevelBalanceSystem::levelFail[7] = 2;
    main->rewindCounter = 1;
    Open();
    bool found = false;
    // Level 7, one continue used and two fails give 7_1_2. Every entry is searched because the
    // popup's line need not be the last one logged.
    for (const auto& entry : log.Entries()) found = found || entry.message == "PopupLevelRewind: 7_1_2";
    EXPECT_TRUE(found);
}

}  // namespace
