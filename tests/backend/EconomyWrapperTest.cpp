// The economy wrapper's views, guards, queues and starts against the economy stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Fault.h"
#include "backend/economy/Authorization.h"
#include "backend/economy/EconomyWrapper.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/AnalyticsFixture.h"
#include "support/EconomyFixture.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Popups = KSingletonePopupController;
using PopupType = Popups::PopupType;
using Items = std::vector<PlayerInventoryItem>;

// Builds an item as the service would hold it. The defaults give a limited item with 3 uses and no
// instance id, which is how the tests describe a shooter.
PlayerInventoryItem Item(const std::string& id, const std::string& instance = "", int32_t uses = 3,
                         bool unlimited = false) {
    PlayerInventoryItem item;
    item.ItemGUID = id;
    item.InstanceGUID = instance;
    // One clock reading serves both dates, so a new item counts as unmodified since its creation.
    item.Created = item.Modified = engine::DateTime::UtcNow();
    item.Uses = uses;
    item.Unlimited = unlimited;
    return item;
}

// Flattens items to "id/instance/uses" so that a failed comparison prints readable text and order
// counts. An item without an instance id leaves the middle part empty, as in "Ricochet//3".
std::vector<std::string> Ids(const Items& items) {
    std::vector<std::string> ids;
    for (const auto& i : items) ids.push_back(i.ItemGUID + "/" + i.InstanceGUID + "/" + std::to_string(i.Uses));
    return ids;
}

// The economy stand-in on 127.0.0.1, the network up, the popup manager running and the player's
// unique id stored, so the wrapper's own start reaches the service; on `Base`'s engine (with the
// analytics pipeline, or with the shipped texts for the popups).
template <class Base>
class EconomyFixture : public Base {
protected:
    // Puts the doubles in place before the wrapper is reset. The wrapper is a singleton that
    // outlives each test, so its state and the stored currency queue are emptied here rather than
    // assumed empty.
    EconomyFixture() {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, since ownership passes to the platform layer.
        // It stays usable until the destructor installs another probe.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Popups>();
        KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
        economy().ResetForTests();
        KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_ECONOMY, "");
    }
    ~EconomyFixture() override {
        economy().ResetForTests();
        // Some tests sign in as another player. The id is part of the store key prefix, so leaving
        // it set would make the next test read other keys.
        KPlayer::SetPlayerFBID("0");
        KPopupPlaceholder::Uninstall();
        platform::InstallConnectivityProbe(nullptr);
    }
    static EconomyWrapper& economy() { return EconomyWrapper::Instance(); }
    bool Settle() { return testsupport::EconomyStandIn::Settle(*this->app); }
    // Runs one whole start: waits for the task itself, then for the work that follows it. It
    // returns void because the ASSERT macros need that; a failure here ends this helper and not
    // the calling test.
    void Start() {
        auto started = economy().InitAsync();
        ASSERT_TRUE(this->RunUntilReal([&] { return started.IsDone(); }));
        ASSERT_TRUE(Settle());
    }
    std::vector<PopupType> Stack() const {
        std::vector<PopupType> types;
        for (const auto& e : popups->popupStack.elements()) types.push_back(e->type);
        return types;
    }
    // Looks through the whole stack, so a popup covered by another one still counts as showing.
    bool Showing(PopupType type) const {
        const auto stack = Stack();
        return std::find(stack.begin(), stack.end(), type) != stack.end();
    }
    // Returns copies of the recorded requests in order of arrival. The part must directly follow
    // "/economy/" in the path; left empty, it matches every economy request of that method.
    std::vector<standin::SeenRequest> Seen(const std::string& method, const std::string& part = "") {
        std::vector<standin::SeenRequest> seen;
        for (const auto& r : service.server.Requests())
            if (r.method == method && r.path.find("/economy/" + part) != std::string::npos) seen.push_back(r);
        return seen;
    }

    testsupport::EconomyStandIn service;
    platform::FakeConnectivityProbe* network = nullptr;
    Popups* popups = nullptr;
};

using EconomyWrapperTest = EconomyFixture<testsupport::PlayerPrefsTest>;
using EconomyAnalyticsTest = EconomyFixture<testsupport::AnalyticsTest>;

TEST_F(EconomyWrapperTest, TheBalanceCountsQueuedGemsAndTheItemListPutsQueuedCopiesFirst) {
    network->SetOnline(false);
    economy().SetListOfPLayerBalances({{"Gem", PlayerBalance{"b", 120, {}, {}}}});
    economy().AddOfflineCurrency("Gem", 10);
    economy().AddOfflineCurrency("Gem", 5);
    // The cached 120 plus the queued 10 and 5 gives 135.
    EXPECT_EQ(economy().GetBalance("Gem"), 135);
    EXPECT_EQ(economy().GetBalance("Gold"), 0);
    // The queue keeps each grant as its own entry in order of arrival; the sum is made only on
    // reading.
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{10, 5}));

    EXPECT_FALSE(economy().ListOfPlayerItems().has_value()) << "no cache before a start";
    struct Case {
        const char* name;
        Items queued;
        Items cached;
        std::vector<std::string> want;
    };
    // The key is the instance id, or the item id where there is none. Queued items beat cached
    // ones: queued X/A hides cached Y/A although their item ids differ. Among cached duplicates
    // the first stays, so Z/B gives way to Y/B. Among queued ones the last stays and moves to the
    // end: Gun(1), Ricochet, Gun(2) reads as Ricochet, Gun(2).
    const std::vector<Case> cases = {
        {"a queued instance hides the cached one", {Item("X", "A", 9)}, {Item("Y", "A"), Item("Y", "B")},
         {"X/A/9", "Y/B/3"}},
        {"cached duplicates keep the first", {}, {Item("Y", "B", 1), Item("Y", "C"), Item("Z", "B", 2)},
         {"Y/B/1", "Y/C/3"}},
        {"two instances of one queued", {Item("X", "A", 1), Item("X", "A", 2)}, {}, {"X/A/2"}},
        // Shooters carry no instance id: their names tell them apart.
        {"two shooters queued", {Item("Gun", "", 1), Item("Ricochet"), Item("Gun", "", 2)}, {Item("Gun", "", 7)},
         {"Ricochet//3", "Gun//2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue lives in the store and would otherwise pile up from case to case. The cached
        // list needs no clearing, as it is replaced as a whole.
        KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_INVENTORY, "");
        for (const auto& item : c.queued) economy().AddOfflineInventory(item);
        economy().SetListOfPlayerItems(c.cached);
        EXPECT_EQ(Ids(*economy().ListOfPlayerItems()), c.want);
    }

    KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_INVENTORY, "");
    economy().SetListOfPlayerItems({Item("Gun", "", 0, true), Item("Ricochet", "", 2, false)});
    // An unlimited item is listed with -1 in place of its uses, here 0. The limited Ricochet is
    // left out, although 2 uses remain.
    EXPECT_EQ(economy().GetDictionaryOfPlayerItems(), (std::map<std::string, int32_t>{{"Gun", -1}}));
    // The currency dictionary shows the cached amount alone: 120, while GetBalance above counted
    // the queued 15 as well.
    EXPECT_EQ(economy().GetDictionaryOfPlayerCurrencies(), (std::map<std::string, int32_t>{{"Gem", 120}}));
}

// Runs each operation with 0 and -5, online and offline. Both network states matter because a
// grant would leave a different trace in each: a request when online, a queue entry when offline.
TEST_F(EconomyWrapperTest, AmountsOfZeroOrBelowDoNothing) {
    service.SetGems(500);
    Start();
    // Without a completed start, the absence of requests below would prove little, as an operation
    // could have stopped for want of a start and not because of its amount.
    ASSERT_TRUE(economy().InitSuccesfull());
    const std::vector<std::pair<const char*, std::function<void(int32_t)>>> operations = {
        {"AddCoin", [](int32_t a) { economy().AddCoin("Gem", a, "test"); }},
        {"SpendCoin", [](int32_t a) { economy().SpendCoin("Gem", a, "test"); }},
        {"AddCoinSilent", [](int32_t a) { economy().AddCoinSilent("Gem", a, "test"); }},
        {"BuyItem", [](int32_t a) { economy().BuyItem(Item("Gun"), "Gem", a, "ShooterShop", [] {}); }},
    };
    for (bool online : {true, false}) {
        network->SetOnline(online);
        for (const auto& [name, call] : operations) {
            for (int32_t amount : {0, -5}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(amount) + (online ? " online" : " offline"));
                // Drops what the start sent, so that anything recorded from here on comes from the
                // call under test.
                service.server.ClearRequests();
                call(amount);
                ASSERT_TRUE(Settle());
                EXPECT_TRUE(service.server.Requests().empty());
                EXPECT_TRUE(Stack().empty());
                // The whole map has to be empty: even an entry with a 0 in it would count as a
                // queued grant.
                EXPECT_TRUE(economy().OfflineBalanceChanges().empty());
            }
        }
    }
    EXPECT_EQ(service.Gems(), 500);
}

TEST_F(EconomyWrapperTest, SpendingTakesGemsAndBeforeAnyAuthorisationShowsTheConnectionProblem) {
    service.SetGems(40);
    Start();
    economy().SpendCoin("Gem", 15, "test");
    // Checked before any frame runs, so the loading popup has to go up within the call itself and
    // not with the answer.
    EXPECT_TRUE(Showing(PopupType::PopupLoading));
    ASSERT_TRUE(Settle());
    // 40 less 15 leaves 25, on the service and in the wrapper's own balance alike.
    EXPECT_EQ(service.Gems(), 25);
    EXPECT_EQ(economy().GetBalance("Gem"), 25);
    EXPECT_FALSE(Showing(PopupType::PopupLoading));

    // Drops the authorisation that the start obtained, while the network stays up. The next spend
    // then has to end in the information popup without sending a request or leaving the loading
    // popup behind.
    Authorization::Instance().ResetForTests();
    service.server.ClearRequests();
    economy().SpendCoin("Gem", 5, "test");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(service.server.Requests().empty());
    EXPECT_TRUE(Showing(PopupType::PopupInfo));
    EXPECT_FALSE(Showing(PopupType::PopupLoading));
}

// Grants the daily prize queued before the service was reachable (written by an earlier build,
// a JSON object of lists) and grants queued now are sent as one increment, once.
TEST_F(EconomyWrapperTest, QueuedGemsAreReplayedOnceAndTheClearedQueueIsStoredAsNull) {
    struct Case {
        const char* name;
        std::function<void()> queue;
        // The sum expected in the single request, not the number of grants.
        int32_t sent;
    };
    // Each case fills the same queue by another route. Two grants of 30 have to arrive as 60, and
    // the stored list [10,5] as 15.
    const std::vector<Case> cases = {
        {"two silent grants of 30",
         [] {
             economy().AddCoinSilent("Gem", 30, "DailyPrize");
             economy().AddCoinSilent("Gem", 30, "DailyPrize");
         },
         60},
        {"stored by an earlier build", [] { KPlayerPrefs::SetString(KPlayerPrefs::OFFLINE_ECONOMY, R"({"Gem":[10,5]})"); },
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the balance cached by the case before. The first expectation below relies on it:
        // with nothing cached, the balance equals the queued sum alone.
        economy().ResetForTests();
        service.SetGems(100);
        service.server.ClearRequests();
        // Silent grants go to the queue only while the network is down; online they would be sent
        // directly and there would be nothing to replay.
        network->SetOnline(false);
        c.queue();
        EXPECT_EQ(economy().GetBalance("Gem"), c.sent);
        network->SetOnline(true);
        Start();
        const auto posts = Seen("POST", "Balance/Gem/");
        ASSERT_EQ(posts.size(), 1u);
        // In this request a debit adds to the player's balance, so a grant of 60 travels as Debit
        // 60 and Credit 0.
        EXPECT_EQ(posts[0].Json()["Debit"], c.sent);
        EXPECT_EQ(posts[0].Json()["Credit"], 0);
        EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::OFFLINE_ECONOMY), "null");
        // The replayed gems are now part of the fetched balance and gone from the queue. For the
        // first case that makes 160; a queue left in place would give 220.
        EXPECT_EQ(economy().GetBalance("Gem"), 100 + c.sent);

        service.server.ClearRequests();
        Start();
        EXPECT_TRUE(Seen("POST").empty()) << "sent twice";
        EXPECT_EQ(service.Gems(), 100 + c.sent);
        EXPECT_EQ(log.CountContaining("does not read"), 0) << "null reads as an empty queue";
    }
}

// Follows one queue through two starts. The first is refused and has to leave everything queued.
// The second is accepted while a new grant comes in, and has to remove only what it sent.
TEST_F(EconomyWrapperTest, TheReplayKeepsWhatTheServiceDidNotTakeAndWhatWasQueuedMeanwhile) {
    service.SetGems(0);
    network->SetOnline(false);
    economy().AddCoinSilent("Gem", 30, "level");
    economy().AddUpdateItemSilent(Item("Gun"));
    network->SetOnline(true);

    // Not taken: both stay for the next start.
    service.server.InjectFault("Balance", standin::Fault::HttpError);
    // Balance and inventory are replayed by separate requests, so each needs its own fault for
    // both queues to stay.
    service.server.InjectFault("Inventory", standin::Fault::HttpError);
    Start();
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{30}));
    EXPECT_EQ(economy().OfflineInventory().size(), 1u);

    // Taken while a grant arrives: the grant made during the replay waits for the next one.
    service.server.ClearRequests();
    // Started by hand and not with Start(), because the test has to step in between the request
    // and the end of the start.
    auto started = economy().InitAsync();
    // Once the service has seen this request, its amount is fixed at 30; a later grant can no
    // longer be part of it.
    ASSERT_TRUE(RunUntilReal([&] { return !Seen("POST", "Balance/").empty(); }));
    // The network is down just long enough for the grant of 7 to be queued rather than sent.
    network->SetOnline(false);
    economy().AddCoinSilent("Gem", 7, "level");
    network->SetOnline(true);
    ASSERT_TRUE(RunUntilReal([&] { return started.IsDone(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(service.Gems(), 30);
    EXPECT_EQ(service.Inventory().size(), 1u);
    // Clearing the whole queue after the replay would lose the 7, and keeping it whole would send
    // the 30 again.
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{7}));
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::OFFLINE_INVENTORY), "null");
    // 30 fetched from the service and 7 still queued.
    EXPECT_EQ(economy().GetBalance("Gem"), 37);
}

// The start-up's start and the sign-in's: the second runs after the first, reading the player
// as they are then; starts asked for meanwhile share it.
TEST_F(EconomyWrapperTest, AStartAskedForWhileOneRunsFollowsIt) {
    // One queued grant gives the starts something to send, so that a replay done twice would show
    // as a second request.
    network->SetOnline(false);
    economy().AddCoinSilent("Gem", 30, "level");
    network->SetOnline(true);
    int finished = 0;
    // The three calls follow each other with no frame between them: the first start is under way,
    // the second has to wait, and the third joins the waiting one.
    auto first = economy().InitAsync([&] { ++finished; });
    auto second = economy().InitAsync([&] { ++finished; });
    auto third = economy().InitAsync([&] { ++finished; });
    EXPECT_FALSE(second.IsDone());
    ASSERT_TRUE(RunUntilReal([&] { return first.IsDone() && second.IsDone() && third.IsDone(); }));
    ASSERT_TRUE(Settle());
    // A shared start still runs the callback of each caller.
    EXPECT_EQ(finished, 3);
    // The first start empties the queue, so the one after it finds nothing to send.
    EXPECT_EQ(Seen("POST").size(), 1u);
    EXPECT_EQ(Seen("GET", "Balances/").size(), 2u) << "one start after the first, shared";
    EXPECT_EQ(service.Gems(), 30);
}

// A first sign-in changes the prefix of the store keys: what the player earned signed out on
// this device follows them, once.
TEST_F(EconomyWrapperTest, GrantsQueuedSignedOutFollowThePlayerAtTheFirstSignIn) {
    // Signed out, the player id is "0" and the queues are stored under keys with that prefix.
    network->SetOnline(false);
    economy().AddCoinSilent("Gem", 30, "level");
    economy().AddUpdateItemSilent(Item("Gun"));
    KPlayer::SetPlayerFBID("4242");
    // The unique id is stored again because the prefix has just changed and the copy written by
    // the fixture lies under the old one.
    KPlayerPrefs::SetString(KPlayerPrefs::ANALYTICS_ID, testsupport::EconomyStandIn::kUser);
    economy().AddCoinSilent("Gem", 4, "level");
    // The 30 gems are still under the signed-out keys, so only the 4 queued after the sign-in
    // count.
    EXPECT_EQ(economy().GetBalance("Gem"), 4);

    economy().AdoptSignedOutQueues();
    // The repeated call has to find nothing more; otherwise the list below would read 4, 30, 30.
    economy().AdoptSignedOutQueues();
    // The player's own grants come first and the adopted ones are appended.
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{4, 30}));
    EXPECT_EQ(Ids(economy().OfflineInventory()), (std::vector<std::string>{"Gun//3"}));
    // The prefix is written out because the current player is 4242, and the key without it would
    // lead to that player's queue.
    EXPECT_EQ(KPlayerPrefs::GetString("0OFFLINE_ECONOMY", "", true), "null");
    EXPECT_EQ(KPlayerPrefs::GetString("0OFFLINE_INVENTORY", "", true), "null");

    network->SetOnline(true);
    Start();
    // 4 and 30 arrive together as one increment of 34.
    EXPECT_EQ(service.Gems(), 34);
    ASSERT_EQ(Seen("POST", "Balance/").size(), 1u);

    // Only the player who signs in takes them; the other account's queue stays its own.
    KPlayer::SetPlayerFBID("0");
    network->SetOnline(false);
    economy().AddCoinSilent("Gem", 9, "level");
    KPlayer::SetPlayerFBID("777");
    economy().AdoptSignedOutQueues();
    EXPECT_EQ(economy().OfflineBalanceChanges().at("Gem"), (std::vector<int32_t>{9}));
    // Back to the first account: its queue was emptied by the replay, and the 9 gems went to 777
    // alone.
    KPlayer::SetPlayerFBID("4242");
    EXPECT_TRUE(economy().OfflineBalanceChanges().empty());
}

TEST_F(EconomyWrapperTest, EveryAnswerIsHandledOnTheMainThread) {
    service.SetGems(300);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::pair<std::string, std::thread::id>> seen;
    // Records the name and the thread of each callback, so one list serves for checking both the
    // order and the thread.
    auto note = [&](const std::string& what) { seen.emplace_back(what, std::this_thread::get_id()); };
    auto started = economy().InitAsync([&] { note("onFinished"); });
    ASSERT_TRUE(RunUntilReal([&] { return started.IsDone(); }));
    // Added only after the start, so that balance changes made by the start itself stay out of the
    // recorded order.
    const uint64_t listener =
        economy().onCurrencyChange.AddListener([&](std::string, int32_t) { note("onCurrencyChange"); });
    economy().AddCoin("Gem", 5, "test");
    ASSERT_TRUE(Settle());
    economy().AddUpdateItem(Item("Ricochet"), [&] { note("callBack"); });
    ASSERT_TRUE(Settle());
    economy().BuyItem(Item("Gun", "", 0, true), "Gem", 200, "ShooterShop", [&] { note("onSuccess"); });
    ASSERT_TRUE(Settle());
    // The listener refers to locals of this test while the event belongs to the singleton, so it
    // has to go before they do.
    economy().onCurrencyChange.RemoveListener(listener);
    std::vector<std::string> names;
    for (const auto& [what, thread] : seen) {
        names.push_back(what);
        EXPECT_EQ(thread, main) << what;
    }
    // A purchase reports the currency change before its success callback, and the item grant in
    // between reports no currency change.
    EXPECT_EQ(names, (std::vector<std::string>{"onFinished", "onCurrencyChange", "callBack", "onCurrencyChange",
                                               "onSuccess"}));
}

// A silent grant does not mark the shooter as being added and does not show the item early: the
// list changes only with the answer. Online, it also leaves nothing in the offline queue.
TEST_F(EconomyWrapperTest, ASilentItemGrantReturnsBeforeItsAnswer) {
    Start();
    economy().AddUpdateItemSilent(Item("Ricochet"));
    EXPECT_FALSE(economy().IsShooterAddingInProgress);
    EXPECT_TRUE(economy().ListOfPlayerItems()->empty()) << "not yet answered";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Ids(*economy().ListOfPlayerItems()), (std::vector<std::string>{"Ricochet//3"}));
    EXPECT_TRUE(economy().OfflineInventory().empty());
}

TEST_F(EconomyAnalyticsTest, APurchaseReportsTheShooterAndTheGemsSpent) {
    service.SetGems(250);
    Start();
    economy().BuyItem(Item("Gun", "", 0, true), "Gem", 200, "ShooterShop", [] {});
    ASSERT_TRUE(Settle());
    // The analytics records pass through their own pipeline, which needs further frames after the
    // purchase has been answered.
    Frames(3);
    const auto collectables = SentRecords("collectable_change");
    ASSERT_EQ(collectables.size(), 1u);
    // The stash is the gem balance after the purchase: 250 less 200.
    EXPECT_EQ(collectables[0].data["stash"], 50);
    EXPECT_EQ(collectables[0].data["amount"], 200);
    EXPECT_EQ(collectables[0].data["collectable_id"], "Gun");
    EXPECT_EQ(collectables[0].data["reason"], "ShooterShop");
    EXPECT_EQ(collectables[0].data["equipped"], true);
    EXPECT_FALSE(collectables[0].data["group_id"].get<std::string>().empty());
    const auto currency = SentRecords("currency_change");
    ASSERT_EQ(currency.size(), 1u);
    // Spending is reported as a negative change, whereas the collectable record above carries the
    // price as a positive amount.
    EXPECT_EQ(currency[0].data["amount"], -200);
    // Analytics names the currency in lower case, although the wrapper is called with "Gem".
    EXPECT_EQ(currency[0].data["currency_id"], "gem");
    // The stored inventory stays the start's until the next start.
    EXPECT_EQ(KPlayerPrefs::GetString(KPlayerPrefs::ECONOMY_INVENTORY), "[]");
}

}  // namespace

namespace {

// The debug deletions empty the service's side and start again: what waits on the device is
// replayed onto the emptied service, and the caches come from it.
TEST_F(EconomyWrapperTest, DebugDeletionsEmptyTheServiceAndStartAgain) {
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop run all three deletions. They return
        // nothing, so the loop has no task to wait for.
        void (EconomyWrapper::*deletion)();
        std::vector<std::string> deletes;
        int32_t gems;
        size_t items;
    };
    const std::string user = testsupport::EconomyStandIn::kUser;
    // Each case starts from 50 gems, one Gun and a queued grant of 6. Deleting the coins leaves 0
    // + 6 = 6 and the Gun; deleting the inventory leaves 50 + 6 = 56 and no item; deleting
    // everything leaves 6 and no item, with the inventory request sent first.
    const std::vector<Case> cases = {
        {"coins", &EconomyWrapper::DeleteCoins, {"/economy/Balances/Gem/" + user}, 6, 1},
        {"inventory", &EconomyWrapper::DeleteInventory, {"/economy/Inventory/" + user}, 56, 0},
        {"everything", &EconomyWrapper::DeleteEverything,
         {"/economy/Inventory/" + user, "/economy/Balances/Gem/" + user}, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        economy().ResetForTests();
        // The service's side is filled again in each pass, since the deletion of the pass before
        // has emptied some of it.
        service.SetGems(50);
        service.SetInventory({Item("Gun")});
        Start();
        // The grant is queued after the start, so it can reach the service only through the start
        // that the deletion itself brings about.
        network->SetOnline(false);
        economy().AddCoinSilent("Gem", 6, "level");
        network->SetOnline(true);
        service.server.ClearRequests();
        (economy().*c.deletion)();
        EXPECT_TRUE(Showing(PopupType::PopupLoading));
        // The loading popup going away is the sign that the deletion has ended.
        ASSERT_TRUE(RunUntilReal([&] { return !Showing(PopupType::PopupLoading); }));
        ASSERT_TRUE(Settle());
        std::vector<std::string> deletes;
        for (const auto& r : Seen("DELETE")) deletes.push_back(r.path);
        EXPECT_EQ(deletes, c.deletes);
        EXPECT_EQ(service.Gems(), c.gems);
        // Equal to the service's amount only if the replayed 6 has left the queue; counted twice
        // it would add another 6.
        EXPECT_EQ(economy().GetBalance("Gem"), c.gems);
        EXPECT_EQ(economy().ListOfPlayerItems()->size(), c.items);
        EXPECT_TRUE(economy().InitSuccesfull());
    }
}

}  // namespace
