// The colour-sort event's tickets: the offer, buying one with gold through the backend, winning
// one with an advertisement, and what a failed purchase does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "AlchemistFixture.h"
#include "platform/RewardedAds.h"
#include "shop/AdsManager.h"
#include "shop/ContextualType.h"

using namespace std::chrono_literals;

namespace colorsorttest {
namespace {

using ColorSort::Alchemist;
using standin::Fault;
using Reports = std::vector<std::pair<int, std::string>>;

// Fixture that adds a scripted advertisement source to the event's fixture. A test changes what
// the player is offered through videos and reads back what was shown; no advertisement is ready
// until a test says so.
class AlchemistTicketsTest : public AlchemistTest {
protected:
    // InstallRewardedAds takes the fake by move, so videos is a borrowed pointer taken beforehand,
    // good only while that fake stays installed. The placements are registered by their short type
    // names.
    AlchemistTicketsTest() {
        auto fake = std::make_unique<platform::FakeRewardedAds>();
        videos = fake.get();
        platform::InstallRewardedAds(std::move(fake));
        ads = AdsManager::Instance();
        ads->adsAvailable = true;
        for (const char* type : {"TicketAd", "VialAd", "UndoAd", "MovesAd"}) ads->RegisterPlacement(type);
        videos->ready = false;
    }
    // The manager comes from a static accessor, so its flag is put back here and does not carry
    // into the next test. Removing the fake ends the use of videos.
    ~AlchemistTicketsTest() override {
        if (ads) ads->adsAvailable = false;
        platform::InstallRewardedAds(nullptr);
    }

    // Runs a purchase until the backend has answered it.
    void AwaitGold() {
        // Both conditions are needed for a first purchase: the ledger has a total once a purchase
        // went through, and the loading popup closes when the client has handled the answer. Where
        // a total already exists, the popup alone decides. A failed purchase may leave no total,
        // so tests of failures wait on the popup themselves.
        EXPECT_TRUE(RunUntilReal([&] { return ledger.Total().has_value() && !popups->IsPopupOpened(PopupType::PopupLoading); }));
        Frames(2);
    }

    platform::FakeRewardedAds* videos = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AlchemistTicketsTest, TheOfferShowsItsPriceAndTheAdvertisementOnlyWhenOneIsReady) {
    Alchemist& event = MakeEvent();
    // The popups are drained at the end of each pass, so the second pass reads the offer built
    // with ready set and not the one left from the first.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        videos->ready = ready;
        event.GetTickets(0, -1, false);
        const auto* offer = Dialogue();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->Title, "color_sort_dialogue_title");
        EXPECT_EQ(offer->Description, "tickets_description");
        EXPECT_EQ(offer->OnIconText, "x1");
        EXPECT_EQ(offer->OnBuyTxt, "10");
        EXPECT_TRUE(offer->OnBuy);
        EXPECT_EQ(static_cast<bool>(offer->OnAd), ready);
        EXPECT_EQ(offer->OnAdTxt, ready ? "watch_add" : "");
        DrainPopups();
    }
}

TEST_F(AlchemistTicketsTest, ATicketBoughtToPlayIsSpentAtOnceByTheLevelStart) {
    Alchemist& event = MakeEvent();
    event.PlayerData().SetTicketNumber(0, "level_start");
    EXPECT_FALSE(event.LoadLevel(-1, -1));
    ASSERT_NE(Dialogue(), nullptr);
    EXPECT_EQ(event.GetTicketCount(), 0);

    Dialogue()->OnBuy();
    AwaitGold();
    EXPECT_EQ(ledger.Total(), 40);
    EXPECT_EQ(KPlayer::gold, 40);
    EXPECT_EQ(event.GetTicketCount(), 0);
    // The 0 comes from the SetTicketNumber call in the setup. The purchase then adds 1 and the
    // level start takes it away, which is why the count reads 0 both before and after buying.
    EXPECT_EQ(TicketReports(), (Reports{{0, "Levelstart"}, {1, "Gold"}, {-1, "Levelstart"}}));
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ColorSort::ColorSortGame::kSceneName);
    EXPECT_EQ(event.CurrentConfig.CurrentLevel, 0);
}

TEST_F(AlchemistTicketsTest, ATicketFromTheCounterIsOnlyAdded) {
    Alchemist& event = MakeEvent();
    Enter("SceneAlchemist");
    // No level is waiting here, unlike after a refused LoadLevel, so the bought ticket stays in
    // the count and the scene does not change.
    event.GetTickets(0, -1, false);
    Dialogue()->OnBuy();
    AwaitGold();
    EXPECT_EQ(event.GetTicketCount(), 1);
    EXPECT_EQ(TicketReports(), (Reports{{1, "Gold"}}));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneAlchemist");
}

TEST_F(AlchemistTicketsTest, AnAdvertisementWatchedGivesATicketAndOneThatWentAwayGivesNothing) {
    Alchemist& event = MakeEvent();
    videos->ready = true;
    event.GetTickets(0, -1, false);
    Dialogue()->OnAd();
    EXPECT_EQ(videos->lastPlacement, "colorSortTicketAd");
    EXPECT_EQ(event.GetTicketCount(), 1);
    EXPECT_EQ(TicketReports(), (Reports{{1, "Ad"}}));
    EXPECT_EQ(Dialogue(), nullptr);

    // Offered while ready, gone by the time it is pressed.
    event.GetTickets(0, -1, false);
    // The callback was built while a video was ready, so the press itself has to look again. The
    // dialogue stays open, and shown remains at 1 from the first video.
    videos->ready = false;
    Dialogue()->OnAd();
    EXPECT_EQ(event.GetTicketCount(), 1);
    EXPECT_NE(Dialogue(), nullptr);
    EXPECT_EQ(videos->shown, 1);
}

TEST_F(AlchemistTicketsTest, APurchaseEndsInExactlyOneOutcome) {
    struct Case {
        const char* what;
        int32_t price;
        bool online;
        std::optional<Fault> fault;
        bool granted;
        PopupType shown;  // None: nothing is left open
    };
    const Case cases[] = {
        {"bought", 10, true, std::nullopt, true, PopupType::None},
        {"not enough gold", 80, true, std::nullopt, false, PopupType::ShopPopup},
        {"offline", 10, false, std::nullopt, false, PopupType::PopupInfo},
        {"time-out", 10, true, Fault::Timeout, false, PopupType::PopupInfo},
    };
    // The client's limit has to run out before the held answer arrives, or the time-out row could
    // end as a purchase.
    KDBWebService::goldSyncTimeLimit = 1;
    backend.SetHoldTime(3s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gold carries over between rows: the first starts at 50 because the ledger has no total
        // yet and leaves 40, so the second asks 80 of 40. Setting KPlayer::gold to the same figure
        // keeps client and ledger in step.
        const int32_t before = ledger.Total().value_or(50);
        KPlayer::gold = before;
        Alchemist& event = MakeEvent();
        Enter("SceneAlchemist");
        network->SetOnline(c.online);
        if (c.fault) backend.InjectFault(testsupport::GoldLedger::kEndpoint, *c.fault);
        // A counter and not a flag, so that a grant given twice would fail the test too.
        int granted = 0;
        event.AbstractOnBuy("buyTicket", c.price, [&] { ++granted; });
        // The offline row does not wait for the loading popup; its result must be there after the
        // two frames below.
        if (c.online) {
            EXPECT_TRUE(RunUntilReal([&] { return !popups->IsPopupOpened(PopupType::PopupLoading); }));
        }
        Frames(2);
        EXPECT_EQ(granted, c.granted ? 1 : 0);
        EXPECT_EQ(KPlayer::gold, c.granted ? before - c.price : before);
        EXPECT_EQ(ledger.Total().value_or(50), c.granted ? before - c.price : before);
        const auto top = popups->popupStack.Top();
        // Type and count together rule out two outcomes at once, such as an information popup
        // lying over the shop.
        EXPECT_EQ(top ? top->type : PopupType::None, c.shown);
        EXPECT_EQ(popups->popupStack.Count(), c.shown == PopupType::None ? 0 : 1);
        if (c.shown == PopupType::ShopPopup) {
            // The size is asserted before indexing. any_cast throws unless the stored type matches
            // exactly, so the name must be held as std::string and not as a character pointer.
            ASSERT_EQ(top->param.size(), 2u);
            EXPECT_EQ(std::any_cast<std::string>(top->param[0]), "buyTicket");
            EXPECT_EQ(std::any_cast<ContextualType>(top->param[1]), ContextualType::Rewind);
        }
        DrainPopups();
        backend.ClearFaults();
        network->SetOnline(true);
    }
}

TEST_F(AlchemistTicketsTest, AGarbledReplyTakesAndGrantsNothing) {
    Alchemist& event = MakeEvent();
    Enter("SceneAlchemist");
    backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Garbled);
    event.GetTickets(0, -1, false);
    Dialogue()->OnBuy();
    // AwaitGold would not do here, since it also demands a ledger total, which a garbled exchange
    // need not leave behind.
    EXPECT_TRUE(RunUntilReal([&] { return !popups->IsPopupOpened(PopupType::PopupLoading); }));
    Frames(2);
    EXPECT_EQ(event.GetTicketCount(), 0);
    EXPECT_EQ(KPlayer::gold, 50);
    EXPECT_TRUE(TicketReports().empty());
}

}  // namespace
}  // namespace colorsorttest
