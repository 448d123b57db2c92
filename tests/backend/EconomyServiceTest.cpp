/*
 * Runs the economy client, and above all the wrapper that the game uses on top of it, against a
 * local server whose gems and items the tests can set and read. The wrapper's start sends what was
 * queued on the device and then loads the balance and the inventory; later grants and purchases go
 * out as requests, and grants that cannot be delivered go back to the queue. A typical test
 * prepares the server, calls Start, acts, waits with Settle and then compares the server, the
 * wrapper's own view and the queue. Faults meant for a single action are injected after Start, so
 * that the start's own requests succeed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Fault.h"
#include "backend/economy/Authorization.h"
#include "backend/economy/Economy.h"
#include "backend/economy/EconomyWrapper.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/EconomyFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;

// Leaves the instance id at its default, because the wrapper's tests tell items apart by ItemGUID
// alone.
PlayerInventoryItem Shooter(const std::string& id, int32_t uses = 3, bool unlimited = false) {
    PlayerInventoryItem item;
    item.ItemGUID = id;
    item.Created = item.Modified = engine::DateTime::UtcNow();
    item.Uses = uses;
    item.Unlimited = unlimited;
    return item;
}

// The economy stand-in on 127.0.0.1, the network up, the popup manager running and the player's
// unique id stored, so the wrapper's own start reaches the service.
class EconomyServiceTest : public testsupport::PlayerPrefsTest {
protected:
    EconomyServiceTest() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The probe is handed over to the platform on the next line, so a plain pointer is kept to
        // switch the network later. It is valid until the destructor installs a null probe.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        // The same user whose gems and items the service helper sets, so the start loads exactly
        // what a test has prepared.
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        // The wrapper is a singleton and may still hold the caches of an earlier test.
        economy().ResetForTests();
    }
    ~EconomyServiceTest() override {
        economy().ResetForTests();
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
    }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }
    bool Settle() { return testsupport::EconomyStandIn::Settle(*app); }
    // Contains fatal assertions and so returns void. A failure in here ends only this helper, not
    // the test that called it, which is why some tests check InitSuccesfull themselves.
    void Start() {
        auto started = economy().InitAsync();
        // The unique id's fetch looks at its answer on a real-time tick, between the requests.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each round advances the game by one sixtieth of a second but sleeps only a millisecond,
        // so the requests get real time without the test running at game speed. The ten-second
        // limit turns a start that never ends into a failed assertion.
        while (!started.IsDone() && std::chrono::steady_clock::now() < end) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(started.IsDone());
        ASSERT_TRUE(Settle());
    }
    // Returns a snapshot of the types, so later frames that change the popup stack do not affect
    // it.
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    bool Showing(PopupType type) const {
        const auto stack = Stack();
        return std::find(stack.begin(), stack.end(), type) != stack.end();
    }
    // The result is kept in a variable so that begin and end belong to the same list. A list that
    // has not been loaded counts as not owning the item.
    bool Owns(const std::string& id) const {
        auto items = economy().ListOfPlayerItems();
        return items && std::any_of(items->begin(), items->end(), [&](const auto& i) { return i.ItemGUID == id; });
    }
    // Filters on the economy path as well as the method, so requests to other paths of the same
    // server are not counted.
    std::vector<standin::SeenRequest> EconomyRequests(const std::string& method) {
        std::vector<standin::SeenRequest> seen;
        for (const auto& r : service.server.Requests())
            if (r.method == method && r.path.find("/economy/") != std::string::npos) seen.push_back(r);
        return seen;
    }

    // Members are built before the constructor's body runs, so the server is already there when
    // the wrapper is reset. The two pointers below it own nothing.
    testsupport::EconomyStandIn service;
    platform::FakeConnectivityProbe* network = nullptr;
    Popups* popups = nullptr;
};

TEST_F(EconomyServiceTest, BalanceChangesAreTransactionsOnTheCurrencyAndUserPath) {
    const Economy& client = Economy::Instance();
    service.SetGems(100);
    // One after the other: requests in flight together may arrive in any order.
    client.PlayerBalance().IncrementBalanceAsync("Gem", 25);
    ASSERT_TRUE(Settle());
    client.PlayerBalance().IncrementBalanceAsync("Gem", 25);
    ASSERT_TRUE(Settle());
    auto down = client.PlayerBalance().DecrementBalanceAsync("Gem", 25);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(down.IsSuccessful());
    ASSERT_TRUE(down.Result().has_value());
    // 100 + 25 + 25 - 25 = 125, as the service itself answered it.
    EXPECT_EQ(down.Result()->Balance, 125);

    const auto posts = EconomyRequests("POST");
    ASSERT_EQ(posts.size(), 3u);
    std::set<std::string> guids;
    for (const auto& post : posts) {
        EXPECT_EQ(post.path, std::string("/economy/Balance/Gem/") + testsupport::EconomyStandIn::kUser);
        const auto body = post.Json();
        ASSERT_TRUE(body.is_object());
        // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(body["GUID"].get<std::string>().size(), 36u);
        EXPECT_TRUE(body.contains("Date"));
        guids.insert(body["GUID"].get<std::string>());
    }
    // The first two increments are alike in currency and amount, so only the GUID tells them apart
    // as separate transactions.
    EXPECT_EQ(guids.size(), 3u);
    // The direction lies in the member and not in a sign: an increment fills Debit, a decrement
    // fills Credit, and the other one is sent as 0.
    EXPECT_EQ(posts[0].Json()["Debit"], 25);
    EXPECT_EQ(posts[0].Json()["Credit"], 0);
    EXPECT_EQ(posts[2].Json()["Debit"], 0);
    EXPECT_EQ(posts[2].Json()["Credit"], 25);
}

TEST_F(EconomyServiceTest, TheClientRefusesToSpeakBeforeTheAuthorisation) {
    Authorization::Instance().ResetForTests();
    try {
        Economy::Instance().PlayerInventory();
        FAIL() << "no exception";
    } catch (const NotAuthenticatedException& e) {
        EXPECT_STREQ(e.what(), "Client not authenticated");
    }
    Authorization::Instance().Initialize("first");
    Authorization::Instance().Initialize("second");
    EXPECT_EQ(Authorization::Instance().GetUserId(), "second");
}

TEST_F(EconomyServiceTest, TheStartReplaysWhatWaitedOnTheDeviceOnceAndLoadsBothCaches) {
    service.SetGems(20);
    service.SetInventory({Shooter("Defrost", 0, true)});
    // Offline before the first grant, so that nothing can be sent and all three changes have to go
    // to the queue.
    network->SetOnline(false);
    economy().AddCoinSilent(EconomyWrapper::Gem, 30, "level");
    economy().AddCoinSilent(EconomyWrapper::Gem, 30, "level");
    economy().AddUpdateItemSilent(Shooter("Gun", 3));
    // Only the two grants of 30 are counted, because the service's 20 gems have not been read yet.
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 60);

    network->SetOnline(true);
    Start();
    EXPECT_TRUE(economy().InitSuccesfull());
    const auto posts = EconomyRequests("POST");
    // The replayed balance goes first and the item second, and the checks by index below depend on
    // that order.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Json()["Debit"], 60);  // one increment for both grants
    EXPECT_EQ(posts[1].Json()["ItemGUID"], "Gun");
    EXPECT_TRUE(economy().OfflineBalanceChanges().empty());
    EXPECT_TRUE(economy().OfflineInventory().empty());
    // 20 gems on the service plus the replayed 60. The wrapper has to show the same 80; had it
    // kept counting the queue on top, it would show 140.
    EXPECT_EQ(service.Gems(), 80);
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 80);
    EXPECT_TRUE(Owns("Gun"));
    EXPECT_TRUE(Owns("Defrost"));

    // A second start sends nothing again.
    service.server.ClearRequests();
    // Drops the wrapper's state in memory while the stored preferences stay, which makes the next
    // Start behave like a new launch of the game.
    economy().ResetForTests();
    Start();
    EXPECT_TRUE(EconomyRequests("POST").empty());
    EXPECT_EQ(service.Gems(), 80);
}

TEST_F(EconomyServiceTest, TwoStartsAtOnceReplayTheQueueOnce) {
    network->SetOnline(false);
    economy().AddCoinSilent(EconomyWrapper::Gem, 30, "level");
    network->SetOnline(true);
    // Both callbacks must run, even though only one of the starts may send the queue.
    int finished = 0;
    auto first = economy().InitAsync([&] { ++finished; });
    auto second = economy().InitAsync([&] { ++finished; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Written out here because Start launches a start of its own and waits for that one alone,
    // while this test needs two under way together.
    while (!(first.IsDone() && second.IsDone()) && std::chrono::steady_clock::now() < end) {
        app->Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, 2);
    // 30 and not 60: a queue sent twice would show both here and in the number of posts.
    EXPECT_EQ(service.Gems(), 30);
    EXPECT_EQ(EconomyRequests("POST").size(), 1u);
}

// A wrong answer to the start's reads leaves the device's copies in use and the service
// uninitialised; what was queued and not taken stays queued.
TEST_F(EconomyServiceTest, AStartWithoutGoodAnswersFallsBackToTheStoredCopies) {
    service.SetGems(50);
    service.SetInventory({Shooter("Gun", 2)});
    // A good start comes first to leave the 50 gems and the Gun stored on the device; these are
    // the copies that the faulty starts must fall back to.
    Start();
    ASSERT_TRUE(economy().InitSuccesfull());
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::HttpError, standin::Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        economy().ResetForTests();
        // The grant is made offline so that it is surely in the queue, and not already sent, when
        // the faulty start begins.
        network->SetOnline(false);
        economy().AddCoinSilent(EconomyWrapper::Gem, 5, "level");
        network->SetOnline(true);
        service.server.InjectFault("Balance", fault);
        service.server.InjectFault("Inventory", fault);
        Start();
        EXPECT_FALSE(economy().InitSuccesfull());
        // The stored 50 plus the queued 5.
        EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 55);
        EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{5}));
        ASSERT_TRUE(Owns("Gun"));
        // Empties the queue for the next fault. Otherwise it would hold two grants of 5 in the
        // second round, and the balance would read 60.
        KPlayerPrefs::SetOfflineBalances({});
    }
    // None of the grants from the three rounds may have reached the service.
    EXPECT_EQ(service.Gems(), 50);
}

TEST_F(EconomyServiceTest, AFirstStartOfflineWithoutAnIdEndsOnEmptyCopiesAndQueuesGrants) {
    KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, "");
    network->SetOnline(false);
    Start();
    EXPECT_FALSE(economy().InitSuccesfull());
    // After a start has ended the list exists even when it is empty, so the game can go through it
    // without a successful start.
    ASSERT_TRUE(economy().ListOfPlayerItems().has_value());
    EXPECT_TRUE(economy().ListOfPlayerItems()->empty());
    economy().AddUpdateItemSilent(Shooter("Ricochet"));
    EXPECT_EQ(economy().OfflineInventory().size(), 1u);
    // Covers the start as well as the grant: with the network down nothing is even tried.
    EXPECT_TRUE(service.server.Requests().empty());
}

TEST_F(EconomyServiceTest, APurchaseTakesTheGemsOnTheServiceAndOwnsTheItem) {
    service.SetGems(200);
    Start();
    // Starts at a value no balance here can have, so that an announced 0 differs from no
    // announcement at all.
    int announced = -1;
    economy().onCurrencyChange.AddListener([&](std::string, int32_t balance) { announced = balance; });
    bool succeeded = false;
    // The price equals the whole balance, the highest that is still accepted; 151 against 150 is
    // refused in a later test.
    economy().BuyItem(Shooter("Gun", 3, true), EconomyWrapper::Gem, 200, "ShooterShop", [&] { succeeded = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(service.Gems(), 0);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 0);
    EXPECT_TRUE(Owns("Gun"));
    EXPECT_TRUE(Showing(PopupType::PopupShopPurchase));
    EXPECT_FALSE(Showing(PopupType::PopupLoading));
    // The stored inventory stays the start's until the next start.
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::ECONOMY_INVENTORY), "[]");
}

// Whatever goes wrong, the player keeps the gems: a refused charge takes none, and a charge
// whose item cannot be added is given back.
TEST_F(EconomyServiceTest, AFailedPurchaseLeavesTheGemsAndTheInventoryAsTheyWere) {
    struct Case {
        const char* name;
        // Chooses the step that fails. "Balance" hits the charge, while "Inventory" lets the
        // charge through and fails the addition of the item, so the gems have to be given back.
        const char* path;
        standin::Fault fault;
    };
    const std::vector<Case> cases = {
        {"garbled charge", "Balance", standin::Fault::Garbled},
        {"charge timed out", "Balance", standin::Fault::Timeout},
        {"garbled item", "Inventory", standin::Fault::Garbled},
        {"item timed out", "Inventory", standin::Fault::Timeout},
        {"item refused", "Inventory", standin::Fault::HttpError},
    };
    service.SetGems(50);
    service.SetInventory({Shooter("Defrost", 1)});
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popups of the previous case must be gone, because its info popup would satisfy the
        // check at the end of this one.
        popups->HideAllPopups();
        Frames(2);
        service.server.InjectFault(c.path, c.fault);
        bool succeeded = false;
        economy().BuyItem(Shooter("Gun", 3, true), EconomyWrapper::Gem, 30, "ShooterShop", [&] { succeeded = true; });
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(succeeded);
        // For a failed item the way is 50 - 30 = 20 and then 20 + 30 = 50; for a failed charge the
        // gems never leave 50. The wrapper's own balance has to end in the same place.
        EXPECT_EQ(service.Gems(), 50);
        EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 50);
        EXPECT_FALSE(Owns("Gun"));
        // The failed addition must not cost the items already owned either.
        EXPECT_TRUE(Owns("Defrost"));
        EXPECT_TRUE(Showing(PopupType::PopupInfo));
        EXPECT_FALSE(Showing(PopupType::PopupLoading));
    }
}

TEST_F(EconomyServiceTest, PurchasesRefusedBeforeAnyRequest) {
    struct Case {
        const char* name;
        int32_t price;
        bool online;
        // Empty when the refusal is to be silent, as for a price of 0.
        std::optional<PopupType> popup;
    };
    const std::vector<Case> cases = {
        {"price above the gems", 151, true, PopupType::PopupNoCoinsShooter},
        {"offline", 100, false, PopupType::PopupInfo},
        {"free", 0, true, std::nullopt},
    };
    service.SetGems(150);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->HideAllPopups();
        Frames(2);
        // Removes the requests of the start and of earlier cases, so that the emptiness checked
        // below speaks for this purchase alone.
        service.server.ClearRequests();
        // Set in each round, because the last case needs the network that the case before it
        // turned off.
        network->SetOnline(c.online);
        economy().BuyItem(Shooter("Gun"), EconomyWrapper::Gem, c.price, "ShooterShop", [] {});
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(service.server.Requests().empty());
        // Checks both directions: a popup where one is expected, and an empty stack where none is.
        EXPECT_EQ(Stack().empty(), !c.popup.has_value());
        if (c.popup) {
            EXPECT_TRUE(Showing(*c.popup));
        }
    }
    EXPECT_EQ(service.Gems(), 150);
}

TEST_F(EconomyServiceTest, GemsTheServiceDoesNotTakeWaitOnTheDeviceAndAdsGemsArriveBehindTheLoadingPopup) {
    service.SetGems(10);
    Start();
    economy().AddCoin(EconomyWrapper::Gem, 3, "ShooterShopAD");
    // Checked before any frame has run, so AddCoin must open the popup within the call; it closes
    // once the answer is in.
    EXPECT_TRUE(Showing(PopupType::PopupLoading));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Showing(PopupType::PopupLoading));
    EXPECT_EQ(service.Gems(), 13);

    // Injected only after the first grant has been taken, so just the second one fails.
    service.server.InjectFault("Balance", standin::Fault::Garbled);
    economy().AddCoinSilent(EconomyWrapper::Gem, 4, "level");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.CountContaining("Adding coins failed!"), 1);
    // Only the refused 4 waits here; the 3 that the service took must not be queued, or the next
    // start would grant them again.
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{4}));
    // 10 + 3 + 4 = 17 for the player, while the service is still at 13.
    EXPECT_EQ(economy().GetBalance(EconomyWrapper::Gem), 17);
}

TEST_F(EconomyServiceTest, AnItemTheServiceDoesNotTakeStaysAsItWasAndWaitsOnTheDevice) {
    service.SetInventory({Shooter("Gun", 3)});
    Start();
    // Placed after Start, whose own read of the inventory has to succeed and give the wrapper the
    // Gun with 3 uses.
    service.server.InjectFault("Inventory", standin::Fault::Timeout);
    economy().AddUpdateItemSilent(Shooter("Gun", 2));
    ASSERT_TRUE(Settle());
    // The update to 2 uses never arrived, so the service and the device differ until the queue is
    // sent.
    EXPECT_EQ(service.Inventory().at(0).Uses, 3);
    ASSERT_EQ(economy().OfflineInventory().size(), 1u);
    EXPECT_EQ(economy().OfflineInventory()[0].Uses, 2);
    // The queued copy is the one the game reads.
    EXPECT_EQ(economy().ListOfPlayerItems()->at(0).Uses, 2);
}

}  // namespace
