// The marble challenge's continue offer after a lost level, driven through its buttons by name:
// its price, the buttons' fade-in guard, the views a decline walks through, and the gold, video
// and free continues, the gold against the backend stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"
#include "gameplay/specials/collectables/ShooterCollectableSpawnSystem.h"
#include "levelflow/popups/KPopupLevelRewind.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/RewardedAds.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "ranking/KArenaData.h"
#include "ranking/KPopupMarbleChallengeRewind.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shop/AdsManager.h"
#include "shop/offers/RewindOffer.h"
#include "support/GoldLedger.h"
#include "support/LevelEndFixture.h"
#include "support/PathFixtures.h"

namespace {

using namespace std::chrono_literals;
using standin::Fault;
using PopupType = KSingletonePopupController::PopupType;
// Frame counts in these tests are multiples of this step: 30 frames are half a second, and the 110
// of PassGuard are about 1.83 s.
constexpr double kFrame = 1.0 / 60.0;

// Searches depth first and returns the first match, testing a child before going down into it. The
// starting object itself is not tested, and null means that nothing below it has the name.
engine::GameObject* FindDescendant(engine::GameObject& object, const std::string& name) {
    for (const auto& child : object.children()) {
        if (child->name() == name) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// A challenge level on one long path, lost at will; the offer's real template, the stand-in
// keeping the gold, faked connectivity and videos.
class ChallengeRewindTest : public testsupport::LevelEndTest {
protected:
    ChallengeRewindTest()
        : savedUrl_(KDBWebService::webServiceUrl),
          savedDebugUrl_(KDBWebService::debugWebServiceUrl),
          savedGoldLimit_(KDBWebService::goldSyncTimeLimit) {
        KPopupPlaceholder::Install();
        KPopupMarbleChallengeRewind::RegisterTemplate();
        // These are statics that outlive a test. A count left by an earlier test would break the
        // check that early clicks are counted exactly once.
        KPopupLevelRewind::accidentalClickCounter = 0;
        RewindOffer::IsFreeRewindReady = false;
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards. The fake ads below follow the same order.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        auto fakeAds = std::make_unique<platform::FakeRewardedAds>();
        ads = fakeAds.get();
        // No video is on offer unless a test sets this to true.
        ads->ready = false;
        platform::InstallRewardedAds(std::move(fakeAds));
        if (AdsManager* manager = AdsManager::Instance()) {
            manager->Init();
            manager->adsAvailable = true;
        }
        KDBWebService::SetTransport(nullptr);
        if (backend.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
        path = AddPath(testsupport::StraightPathPoints(20000));
        KPlayer::lives = KPlayer::maxLives;
        Frames(1, kFrame);
        main->currentLevel.timeForInsertingBalls = 30;
        main->gameIsStarted = true;
        // The listener captures this fixture, so the destructor has to remove it by the stored id.
        // It keeps only each save's description, in order.
        saveSub_ = KSaveLoad::SaveStarted.AddListener(
            [this](const std::string& description, const KSaveLoad::Parts&) { saves.push_back(description); });
    }
    // The save listener goes first, since it writes into a member of this fixture. Installing null
    // takes the fakes out, so `network` and `ads` must not be used after that.
    ~ChallengeRewindTest() override {
        KSaveLoad::SaveStarted.RemoveListener(saveSub_);
        backend.Stop();
        KDBWebService::webServiceUrl = savedUrl_;
        KDBWebService::debugWebServiceUrl = savedDebugUrl_;
        KDBWebService::goldSyncTimeLimit = savedGoldLimit_;
        platform::InstallConnectivityProbe(nullptr);
        platform::InstallRewardedAds(nullptr);
        if (AdsManager* manager = AdsManager::Instance()) manager->adsAvailable = false;
        RewindOffer::IsFreeRewindReady = false;
        KPopupMarbleChallengeRewind::Opened = false;
        KPopupLevelRewind::Opened = false;
        KGameSettings::ResetForTests();
        KPopupPlaceholder::Uninstall();
    }

    // A challenge of three levels with `won` of them won (their scores moved to the backup, as
    // the level's start does); the player holds `gold`, also the stand-in's total.
    void Challenge(int32_t won, int32_t gold, bool canDie = false) {
        LevelData entry;
        entry.levelType = LevelType::DESTROY_ALL;
        entry.scoreStars = {1000, 2000, 3000};
        const std::map<int32_t, LevelData> table = {{30, entry}};
        KMetaData::SetAllLevelsData(&table);
        KMetaData::CurrentLevel(30);
        main->currentLevel.levelIndex = 30;
        KArenaData arena;
        arena.version = 2;
        arena.time = 60;
        arena.start = engine::DateTime::MinValue;
        // The end lies one day after the provider's current time and the start at the minimum, so
        // the challenge counts as running throughout the test.
        arena.end = TimeProvider::Current().Now().AddDays(1);
        arena.canDie = canDie;
        // With `won` = 2, levels 28 and 29 get a score of 500 and level 30 gets 0.
        for (int32_t i = 0; i < 3; ++i) {
            KArenaData::KArenaLevel level;
            level.levelIndex = 28 + i;
            level.score = i < won ? 500 : 0;
            arena.arenaLevels.push_back(level);
        }
        KArenaData::SetArenaDataOnDevice(arena);
        KArenaData::arenaPlaying = true;
        // The list counts from zero, so the number won is also the index of the first level not
        // won: `won` = 2 points at the third entry. This holds for `won` from 0 to 2.
        KArenaData::arenaLevelIndex = won;
        KArenaData::RemoveArenaLife();
        std::map<int32_t, LevelStats> scores;
        // The keys run from 1000 to 1089, well away from the challenge's own levels 28 to 30.
        for (int32_t i = 0; i < 90; ++i) scores[1000 + i] = LevelStats(100, 1);
        KPlayer::SetLevelScores(scores);
        KPlayer::gold = gold;
        // Replaces any earlier ledger, so a test can call Challenge once per case. The device and
        // the backend start with the same gold; a case that needs them to differ has to change one
        // of them afterwards.
        ledger.emplace(backend, gold);
    }
    void CollectCurrency(int32_t amount) {
        // A fresh system on each call makes the count start at zero again, so an amount of 0 also
        // wipes what the case before had collected.
        main->shooterCollectableSpawnSystem = std::make_shared<ShooterCollectableSpawnSystem>();
        for (int32_t i = 0; i < amount; ++i) main->shooterCollectableSpawnSystem->CollectCurrency();
    }
    void LoseLevel() {
        AddChain(path, 15000, {KBallType::red, KBallType::blue});
        // The flag is set by hand, then the check and the handler are called directly, so no test
        // waits for marbles to travel the path. The frame at the end gives the popup time to
        // appear before Offer looks for it.
        KEndLevel::BallLeftPath = true;
        KEndLevel::CheckIfEndGame();
        KEndLevel::HandleEndGame();
        Frames(1, kFrame);
    }
    // Looks at the top of the stack only. The result is null when the stack is empty, and also
    // when another popup, such as the shop, lies over the offer.
    KPopupMarbleChallengeRewind* Offer() const {
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<KPopupMarbleChallengeRewind>() : nullptr;
    }
    // ASSERT macros need a void function, so a missing offer is only recorded here and null is
    // returned. Callers have to assert on the result before they use it.
    KPopupMarbleChallengeRewind* Open() {
        LoseLevel();
        KPopupMarbleChallengeRewind* offer = Offer();
        EXPECT_NE(offer, nullptr) << "the challenge's continue offer is on top";
        return offer;
    }
    // Past the 1.25 s wait and the buttons' fade.
    void PassGuard() { Frames(110, kFrame); }
    // The closing animation ends.
    void Leave() { Frames(30, kFrame); }
    // Searches the world instead of the popup stack, so elements can be found even while another
    // popup covers the offer. Null means no offer or no element of that name.
    engine::GameObject* Element(const std::string& name) const {
        auto* offer = engine::World::Current().FindObjectOfType<KPopupMarbleChallengeRewind>(true);
        return offer ? FindDescendant(offer->gameObject(), name) : nullptr;
    }
    // False for an absent element as well as for a hidden one, and an element under a hidden
    // parent counts as hidden.
    bool Shown(const std::string& name) const {
        engine::GameObject* object = Element(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) const {
        engine::GameObject* object = Element(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // The fallback carries the element's name, so a failed comparison tells which text was
        // missing.
        return text ? text->text() : "<no text " + name + ">";
    }
    // A hidden or missing button gives false. True means that the button took the press, not that
    // the offer acted on it: presses during the fade return true and change nothing.
    bool Press(const std::string& name) {
        engine::GameObject* object = Element(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && object->activeInHierarchy() && button->Press();
    }
    bool RunUntilAnswered() {
        return RunUntilReal(
            [] {
                auto* offer = engine::World::Current().FindObjectOfType<KPopupMarbleChallengeRewind>(true);
                return !offer || !offer->PurchasePending();
            },
            20s);
    }
    bool Continued() const {
        // Both halves matter: the loss has to be called off and the offer has to be off the stack.
        return !KEndLevel::IsEndGame() && !popups->IsPopupOpened(PopupType::PopupMarbleChallengeRewind);
    }
    void ClearPopups() {
        // The objects are destroyed while the stack still leads to them. The flags are reset only
        // after the frame, so nothing the popups do while going away can leave one set for the
        // next case.
        for (const auto& element : popups->popupStack.elements())
            if (engine::GameObject* object = element->popupObject.get()) engine::GameObject::Destroy(object);
        popups->popupStack = {};
        Frames(1, kFrame);
        KPopupMarbleChallengeRewind::Opened = KPopupLevelRewind::Opened = false;
        KMain::isGamePaused.Clear();
        KEndLevel::Initialize();
        // A level that ran empty stopped; the next case plays it again.
        main->gameIsStarted = true;
    }

    standin::StandIn backend;
    // Empty until Challenge runs, because the ledger needs the starting gold. Reading it before
    // that is undefined behaviour.
    std::optional<testsupport::GoldLedger> ledger;
    // Borrowed, like `ads`: the object was handed to the platform layer when installed.
    platform::FakeConnectivityProbe* network = nullptr;
    platform::FakeRewardedAds* ads = nullptr;
    KLevelPath* path = nullptr;
    std::vector<std::string> saves;

    const std::string savedUrl_, savedDebugUrl_;
    const float savedGoldLimit_;

private:
    uint64_t saveSub_ = 0;
};

TEST_F(ChallengeRewindTest, AChallengeLevelGetsItsOwnOfferAndAnArenaLevelTheLevelsOwn) {
    Challenge(1, 40);
    KPopupMarbleChallengeRewind* offer = Open();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->rewindPopupNumber, 1);
    EXPECT_TRUE(KPopupMarbleChallengeRewind::Opened);
    EXPECT_TRUE(KMain::isGamePaused) << "the level waits for the answer";
    EXPECT_EQ(KMain::GF(), KMain::GameFlow::FORWARD);
    EXPECT_EQ(TextOf("RewindAmount"), "50%");
    ClearPopups();

    // The setup differs from the one above in `canDie` alone, so that flag decides which of the
    // two offers appears.
    Challenge(1, 40, true);
    LoseLevel();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelRewind));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::PopupMarbleChallengeRewind));
}

TEST_F(ChallengeRewindTest, ThePriceFollowsTheGoldAndTheContinuesPaid) {
    // With 5 gold the price of 6 is out of reach and with 8 it is not, yet both get the lower
    // price and the badge. With 20 the price is 9 and the badge is gone.
    const struct {
        int32_t gold;
        int32_t price;
        bool badge;
    } firsts[] = {{5, 6, true}, {8, 6, true}, {20, 9, false}};
    for (const auto& c : firsts) {
        SCOPED_TRACE(c.gold);
        Challenge(0, c.gold);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Offer()->rewindPrice, c.price);
        EXPECT_EQ(TextOf("RewindPrice"), std::to_string(c.price));
        EXPECT_EQ(Shown("FakeDiscount"), c.badge);
        ClearPopups();
    }

    // Gold, gold, a video, gold: the video leaves the next price where it was.
    Challenge(0, 60);
    ads->ready = true;
    std::vector<int32_t> prices;
    // Challenge is not called again between the rounds, so the count of paid continues carries
    // over from one loss to the next. Each price is read before the button is pressed.
    for (const char* way : {"gold", "gold", "video", "gold"}) {
        SCOPED_TRACE(way);
        ASSERT_NE(Open(), nullptr);
        PassGuard();
        prices.push_back(Offer()->rewindPrice);
        if (std::string(way) == "gold") {
            ASSERT_TRUE(Press("RewindButton"));
            ASSERT_TRUE(RunUntilAnswered());
        } else {
            // A video has no backend answer to wait for, so only the closing animation follows.
            ASSERT_TRUE(Press("WatchAdButton"));
        }
        Leave();
        ASSERT_TRUE(Continued());
    }
    // The price rises by 3 with each continue paid in gold: 9, 12, then 15. The third round shows
    // 15 but is paid with a video, so the fourth asks 15 again.
    EXPECT_EQ(prices, (std::vector<int32_t>{9, 12, 15, 15}));
    // 60 - 9 - 12 - 15 leaves 24. The device and the ledger are checked separately, because each
    // keeps its own total.
    EXPECT_EQ(KPlayer::gold, 60 - 9 - 12 - 15);
    EXPECT_EQ(ledger->Total(), 60 - 9 - 12 - 15);
    EXPECT_EQ(ads->lastPlacement, "arenaRewind");
    // One save per continue, with the price in its description when gold was paid.
    EXPECT_EQ(saves, (std::vector<std::string>{"Rewindbuy_9", "Rewindbuy_12", "Rewindad", "Rewindbuy_15"}));
}

TEST_F(ChallengeRewindTest, ClicksBeforeTheButtonsHaveFadedInAreIgnoredAndCountedOnce) {
    Challenge(0, 40);
    KPopupMarbleChallengeRewind* offer = Open();
    ASSERT_NE(offer, nullptr);
    auto* group = offer->fadeCanvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.f);
    // Four rounds of 20 frames make 80 frames, about 1.33 s. That is just past the 1.25 s wait, so
    // the fade has begun but not ended, and the last presses still come before it.
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(Press("ButtonClose"));
        EXPECT_TRUE(Press("RewindButton"));
        Frames(20, kFrame);  // 1.6 s in all: past the wait, still fading
    }
    EXPECT_GT(group->alpha(), 0.f);
    EXPECT_TRUE(offer->accidentalClickDetection);
    // Eight presses went in, but one offer adds only one to the counter.
    EXPECT_EQ(KPopupLevelRewind::accidentalClickCounter, 1);
    EXPECT_EQ(KPlayer::gold, 40);
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupMarbleChallengeRewind));
    EXPECT_FALSE(KEndLevel::EndGameBallsEntering());

    // Brings the total to the same time as PassGuard, when the fade is complete.
    Frames(30, kFrame);
    EXPECT_EQ(group->alpha(), 1.f);
    ASSERT_TRUE(Press("ButtonClose"));
    EXPECT_TRUE(KEndLevel::EndGameBallsEntering()) << "declined once the buttons are in";
    EXPECT_EQ(KPopupLevelRewind::accidentalClickCounter, 1);
}

TEST_F(ChallengeRewindTest, DecliningShowsWhatTheLossCostsBeforeTheLevelIsLost) {
    // View 1 comes in each case, view 2 when levels of the run were won, and view 3 when currency
    // was collected. Two levels won and 4 currency therefore give 1, 2, 3.
    const struct {
        const char* name;
        int32_t won;
        int32_t currency;
        std::vector<int32_t> views;
    } cases[] = {
        {"NothingAtStake", 0, 0, {1}},
        {"RunAndCurrency", 2, 4, {1, 2, 3}},
        {"RunOnly", 1, 0, {1, 2}},
        {"CurrencyOnly", 0, 3, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Challenge(c.won, 40);
        CollectCurrency(c.currency);
        // With a video available, its button can be missing from views 2 and 3 only because of the
        // view itself.
        ads->ready = true;
        ASSERT_NE(Open(), nullptr);
        std::vector<int32_t> views;
        // Each decline brings up the next view as the top offer. After the last one Offer returns
        // null and the loop ends.
        while (KPopupMarbleChallengeRewind* offer = Offer()) {
            views.push_back(offer->rewindPopupNumber);
            // Stops a decline that keeps bringing the offer back from looping forever; no case
            // expects more than three views.
            ASSERT_LE(views.size(), 4u);
            PassGuard();
            const int32_t view = offer->rewindPopupNumber;
            EXPECT_EQ(Shown("FirstRewindPopup"), view == 1);
            EXPECT_EQ(Shown("SecondRewindPopup"), view == 2);
            EXPECT_EQ(Shown("CurrencyRoot"), view == 3);
            EXPECT_EQ(Shown("WatchAdButton"), view == 1) << "only the first view offers a video";
            EXPECT_TRUE(Shown("RewindButton")) << "every view offers the gold continue";
            if (view == 3) {
                EXPECT_EQ(TextOf("CurrencyLoseAmountText"), "-" + std::to_string(c.currency));
            }
            EXPECT_FALSE(KEndLevel::EndGameBallsEntering()) << "not lost while a view is up";
            ASSERT_TRUE(Press("ButtonClose"));
            Leave();
        }
        EXPECT_EQ(views, c.views);
        EXPECT_TRUE(KEndLevel::IsEndGame());
        // Two seconds for the marbles to run in, since the failed popup comes only after that.
        Frames(120, kFrame);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupLevelFailed)) << "the marbles ran in and the level is lost";
        EXPECT_FALSE(KPopupMarbleChallengeRewind::Opened);
        ClearPopups();
    }
}

TEST_F(ChallengeRewindTest, AGoldContinueTheBackendDidNotTakeLeavesTheGoldTheOfferAndThePause) {
    struct Case {
        const char* name;
        // A function rather than a value, because it has to run after Challenge, which sets the
        // ledger up with the full 40 gold.
        std::function<void()> arrange;
        PopupType shownOver;
        int32_t goldAfter = 40;
    };
    // In the refused case the device believes it has 40 while the ledger holds 3. The refusal
    // corrects the device to 3, whereas the other cases leave its 40 untouched.
    const Case cases[] = {
        {"Offline", [this] { network->SetOnline(false); }, PopupType::PopupInfo},
        {"Refused", [this] { ledger.emplace(backend, 3); }, PopupType::ShopPopup, 3},
        {"GarbledReply", [this] { backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Garbled); },
         PopupType::ShopPopup},
        {"NoAnswer",
         [this] {
             // The time limit is far shorter than the 4 s for which the reply is held, so the
             // purchase gives up before an answer arrives.
             KDBWebService::goldSyncTimeLimit = 1;
             backend.SetHoldTime(4s);
             backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Timeout);
         },
         PopupType::PopupInfo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Challenge(1, 40);
        c.arrange();
        ASSERT_NE(Open(), nullptr);
        PassGuard();
        ASSERT_TRUE(Press("RewindButton"));
        ASSERT_TRUE(RunUntilAnswered());
        Frames(2, kFrame);
        EXPECT_EQ(KPlayer::gold, c.goldAfter);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupMarbleChallengeRewind));
        EXPECT_TRUE(popups->IsPopupOpened(c.shownOver));
        EXPECT_TRUE(KMain::isGamePaused) << "the level stays paused until a choice is made";
        EXPECT_TRUE(KEndLevel::IsEndGame()) << "no continue was given";
        EXPECT_FALSE(KEndLevel::EndGameBallsEntering()) << "nor declined";
        ClearPopups();
        network->SetOnline(true);
        backend.ClearFaults();
        backend.SetHoldTime(0ms);
        KDBWebService::goldSyncTimeLimit = savedGoldLimit_;
    }
}

TEST_F(ChallengeRewindTest, TooLittleGoldOpensTheShopAndAContinueBoughtThereIsTaken) {
    Challenge(1, 4);
    ASSERT_NE(Open(), nullptr);
    PassGuard();
    ASSERT_TRUE(Press("RewindButton"));
    // Two frames are enough here, with no wait for an answer: the shop opens over the offer, which
    // stays on the stack.
    Frames(2, kFrame);
    ASSERT_TRUE(popups->IsPopupOpened(PopupType::ShopPopup));
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::PopupMarbleChallengeRewind));
    EXPECT_TRUE(RewindOffer::IsAvailable()) << "the shop sells the continue while the offer is open";
    // The purchase only makes a free continue ready. The offer takes it once the shop is closed,
    // which clears the flag and leaves the 4 gold unspent.
    RewindOffer::OnPurchased();
    popups->ClosePopupByType(PopupType::ShopPopup);
    Frames(2, kFrame);
    EXPECT_FALSE(RewindOffer::IsFreeRewindReady);
    Leave();
    EXPECT_TRUE(Continued());
    EXPECT_EQ(KPlayer::gold, 4);
}

TEST_F(ChallengeRewindTest, TheHalloweenLookReplacesTheTitleAndTheFirstView) {
    // The skin is set before the offer opens, so the popup is built with it.
    KGameSettings::Skin = KSpecialSkinEdition::SkinType::HALLOWEEN;
    Challenge(0, 40);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("TitleHalloween"));
    EXPECT_TRUE(Shown("HalloweenFirst"));
    EXPECT_FALSE(Shown("FirstRewindPopup"));
    EXPECT_FALSE(Shown("Title"));
}

}  // namespace
