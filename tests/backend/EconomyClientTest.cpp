// The economy service client against the stand-in's economy paths: the requests it sends, what
// a failed request and a reply of the wrong shape give, the authorisation it needs, and the
// thread its answers arrive on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "Fault.h"
#include "backend/economy/Authorization.h"
#include "backend/economy/Economy.h"
#include "backend/economy/PlayerInventoryItemComparer.h"
#include "engine/DateTime.h"
#include "engine/MainThread.h"
#include "support/EconomyFixture.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EconomyStandIn;

// Takes the instance id as well as the item id, because the instance is what decides whether an
// addition replaces an entry or joins the list. Both times come from one clock reading and are
// equal.
PlayerInventoryItem Item(const std::string& item, const std::string& instance, int32_t uses = 1) {
    PlayerInventoryItem i;
    i.ItemGUID = item;
    i.InstanceGUID = instance;
    i.Created = i.Modified = engine::DateTime::UtcNow();
    i.Uses = uses;
    return i;
}

// Runs the real client against a local economy server. The tests begin authorised as
// EconomyStandIn::kUser, and a test that changes the user or drops the authorisation does so
// through the Authorization singleton.
class EconomyClientTest : public testsupport::EngineTest {
protected:
    // Asks Economy anew at each call instead of keeping a reference, because the accessor itself
    // checks the authorisation and throws without it.
    static const PlayerBalances& Balances() { return Economy::Instance().PlayerBalance(); }
    static const PlayerInventory& Inventory() { return Economy::Instance().PlayerInventory(); }
    bool Settle() { return EconomyStandIn::Settle(*app); }
    // Waits for a task the client made, on frames of the main thread.
    template <class T>
    const engine::Task<T>& Await(const engine::Task<T>& task) {
        // These are EXPECT checks because a fatal assertion cannot be used in a function that
        // returns a value. The reference returned is the argument itself: a caller passing a
        // temporary has to copy the task in the same statement, as the auto variables below do.
        EXPECT_TRUE(Settle());
        EXPECT_TRUE(task.IsDone());
        return task;
    }
    // Copies the matching requests in the order in which the server lists them, which is what lets
    // the tests pick them by index.
    std::vector<standin::SeenRequest> Seen(const std::string& method) const {
        std::vector<standin::SeenRequest> seen;
        for (const auto& r : service.server.Requests())
            if (r.method == method) seen.push_back(r);
        return seen;
    }
    // The user id closes each path, so the part passed in needs its own trailing slash:
    // "Balance/Gem/" becomes /economy/Balance/Gem/ followed by the user.
    static std::string Path(const std::string& rest) { return std::string("/economy/") + rest + EconomyStandIn::kUser; }

    EconomyStandIn service;
};

// Each call is awaited before the next one starts, so both the stored state and the order of the
// recorded requests are fixed.
TEST_F(EconomyClientTest, ReadsAndAdditionsComeBackAsTheServiceHoldsThem) {
    service.SetGems(40);
    service.SetInventory({Item("Gun", "a", 2)});

    auto balances = Await(Balances().GetBalancesAsync());
    ASSERT_TRUE(balances.IsSuccessful());
    ASSERT_TRUE(balances.Result().has_value());
    EXPECT_EQ(balances.Result()->at("Gem").Balance, 40);
    auto one = Await(Balances().GetPlayerBalanceAsync("Gem"));
    // The task's success and its result are separate things: the result is an optional, and it has
    // to be checked before it is read.
    ASSERT_TRUE(one.Result().has_value());
    EXPECT_EQ(one.Result()->Balance, 40);

    // The same instance is replaced, another one joins.
    auto added = Await(Inventory().AddInventoryItemAsync(Item("Gun", "a", 5)));
    ASSERT_TRUE(added.Result().has_value());
    added = Await(Inventory().AddInventoryItemAsync(Item("Gun", "b", 1)));
    ASSERT_TRUE(added.Result().has_value());
    ASSERT_EQ(added.Result()->size(), 2u);
    // The posted item takes the old one's place whole: the uses become 5, not 2 + 5 = 7, and the
    // list grows only through instance "b".
    EXPECT_EQ(added.Result()->at(0).Uses, 5);
    EXPECT_EQ(added.Result()->at(1).InstanceGUID, "b");
    // Looks at the body as sent and only at the presence of its members, because the two dates
    // differ from run to run.
    const auto posted = Seen("POST").back().Json();
    for (const char* member :
         {"ItemGUID", "InstanceGUID", "InstanceData", "Created", "Modified", "Uses", "Unlimited", "UnlimitedToTime"})
        EXPECT_TRUE(posted.contains(member)) << member;

    EXPECT_EQ(Seen("GET").at(0).path, Path("Balances/"));
    EXPECT_EQ(Seen("GET").at(1).path, Path("Balance/Gem/"));
    EXPECT_EQ(Seen("POST").at(0).path, Path("Inventory/"));
}

// A deletion answers with a plain bool, so the server's own state is read as well to show that the
// 70 gems and the item are really gone.
TEST_F(EconomyClientTest, TheDeletionsEmptyTheGemBalanceAndTheInventory) {
    service.SetGems(70);
    service.SetInventory({Item("Gun", "a")});
    EXPECT_TRUE(Await(Balances().DeleteAllAsync("Gem")).Result());
    EXPECT_TRUE(Await(Inventory().DeleteAllAsync()).Result());

    const auto deletes = Seen("DELETE");
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[0].path, Path("Balances/Gem/"));
    EXPECT_EQ(deletes[1].path, Path("Inventory/"));
    EXPECT_EQ(service.Gems(), 0);
    EXPECT_TRUE(service.Inventory().empty());
}

TEST_F(EconomyClientTest, EveryUserHasBalancesOfTheirOwnAndNoneGoesBelowZero) {
    // The user is global state that the client reads for its path, so this one call redirects the
    // increment that follows to another player's balance.
    Authorization::Instance().Initialize("someone-else");
    auto other = Await(Balances().IncrementBalanceAsync("Gem", 9));
    ASSERT_TRUE(other.Result().has_value());
    EXPECT_EQ(other.Result()->Balance, 9);
    // Put back before the refused decrement, which has to land on the balance that service.Gems()
    // reports.
    Authorization::Instance().Initialize(EconomyStandIn::kUser);
    EXPECT_EQ(service.Gems(), 0);

    // The service refuses the transaction; the client answers nothing and the balance stays.
    service.SetGems(5);
    auto below = Await(Balances().DecrementBalanceAsync("Gem", 6));
    // A refusal is not an error to the client: the task succeeds with an empty optional. Taking 6
    // from 5 would give -1, so the service keeps 5.
    ASSERT_TRUE(below.IsSuccessful());
    EXPECT_FALSE(below.Result().has_value());
    EXPECT_EQ(service.Gems(), 5);
}

// Nothing, or false, for every failed request, and no exception anywhere.
TEST_F(EconomyClientTest, WithoutAConnectionReadsGiveNothingAndDeletionsFalse) {
    struct Case {
        const char* name;
        standin::Fault fault;  // on every path
    };
    const std::vector<Case> cases = {
        {"http error", standin::Fault::HttpError},
        {"time-out", standin::Fault::Timeout},
    };
    // Serves both the injected faults and the stopped server. All eight calls are started before
    // the one wait, so each has to end properly while the others are under way. A fatal assertion
    // in here leaves only the lambda, and the next case still runs.
    const auto checkAll = [this](const std::string& name) {
        SCOPED_TRACE(name);
        auto balances = Balances().GetBalancesAsync();
        auto one = Balances().GetPlayerBalanceAsync("Gem");
        auto up = Balances().IncrementBalanceAsync("Gem", 25);
        auto down = Balances().DecrementBalanceAsync("Gem", 25);
        auto items = Inventory().GetInventoryAsync();
        auto added = Inventory().AddInventoryItemAsync(Item("Gun", "a"));
        auto gone = Balances().DeleteAllAsync("Gem");
        auto cleared = Inventory().DeleteAllAsync();
        ASSERT_TRUE(Settle());
        for (const engine::Task<std::optional<PlayerBalance>>* t : {&one, &up, &down}) {
            ASSERT_TRUE(t->IsSuccessful());
            EXPECT_FALSE(t->Result().has_value());
        }
        ASSERT_TRUE(balances.IsSuccessful());
        EXPECT_FALSE(balances.Result().has_value());
        for (const engine::Task<std::optional<PlayerItemList>>* t : {&items, &added}) {
            ASSERT_TRUE(t->IsSuccessful());
            EXPECT_FALSE(t->Result().has_value());
        }
        for (const engine::Task<bool>* t : {&gone, &cleared}) {
            ASSERT_TRUE(t->IsSuccessful());
            EXPECT_FALSE(t->Result());
        }
    };
    // A starting amount above zero is needed to notice an increment, a decrement or a deletion
    // that took effect in spite of its fault.
    service.SetGems(30);
    for (const Case& c : cases) {
        // The fault has to last through all eight requests of checkAll, so it is cleared
        // explicitly afterwards and not left to run out.
        service.server.InjectFault("*", c.fault, -1);
        checkAll(c.name);
        service.server.ClearFaults();
    }
    EXPECT_EQ(service.Gems(), 30);
    // Comes last because the cases above need a running server; from here the client finds no
    // listener at all, which must look the same as an HTTP error.
    service.server.Stop();
    checkAll("no server");
}

// Here a reply did arrive but could not be read, and that is kept apart from a failed request: the
// task is faulted instead of succeeding with nothing. A caller of the client therefore has two
// kinds of failure to handle.
TEST_F(EconomyClientTest, AReplyOfTheWrongShapeFailsTheTask) {
    for (standin::Fault fault : {standin::Fault::WrongShape, standin::Fault::Garbled}) {
        SCOPED_TRACE(standin::FaultName(fault));
        service.server.InjectFault("*", fault, -1);
        auto balances = Balances().GetBalancesAsync();
        auto up = Balances().IncrementBalanceAsync("Gem", 1);
        auto items = Inventory().GetInventoryAsync();
        auto added = Inventory().AddInventoryItemAsync(Item("Gun", "a"));
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(balances.IsFaulted());
        EXPECT_TRUE(up.IsFaulted());
        EXPECT_TRUE(items.IsFaulted());
        EXPECT_TRUE(added.IsFaulted());
        service.server.ClearFaults();
    }
}

TEST_F(EconomyClientTest, BeforeTheAuthorisationTheMembersThrowAndKeptClientsFailTheirTasks) {
    // Taken while the authorisation is still there, since the accessor would throw after the reset
    // on the next line.
    const PlayerBalances& kept = Balances();
    Authorization::Instance().ResetForTests();
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"PlayerBalance", [] { Economy::Instance().PlayerBalance(); }},
        {"PlayerInventory", [] { Economy::Instance().PlayerInventory(); }},
        {"PlayerPurchase", [] { Economy::Instance().PlayerPurchase(); }},
    };
    for (const auto& [name, read] : members) {
        SCOPED_TRACE(name);
        try {
            read();
            // Reached only when the read returned normally. It is not fatal, so the remaining
            // members are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const NotAuthenticatedException& e) {
            EXPECT_STREQ(e.what(), "Client not authenticated");
        }
    }
    // A client taken earlier reads the user as it builds the path: the task fails, nothing is sent.
    auto task = kept.IncrementBalanceAsync("Gem", 5);
    // No waiting is needed: the task is already faulted when the call returns, and the exception
    // is carried inside it instead of being thrown at the caller.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.ErrorMessage(), "Client not authenticated");
    EXPECT_EQ(service.server.RequestCount(), 0u);
}

TEST_F(EconomyClientTest, AnswersAreContinuedOnTheMainThread) {
    std::vector<std::thread::id> threads;
    // Generic in its parameter because the tasks below have different result types.
    const auto note = [&threads](const auto&) { threads.push_back(std::this_thread::get_id()); };
    Balances().GetBalancesAsync().ContinueWith(note);
    Inventory().AddInventoryItemAsync(Item("Gun", "a")).ContinueWith(note);
    Inventory().DeleteAllAsync().ContinueWith(note);
    // The first three requests may still be under way here, so they can end either way; the last
    // one is started with the server already gone. The thread of the continuation must not depend
    // on how a request ended.
    service.server.Stop();
    Balances().IncrementBalanceAsync("Gem", 1).ContinueWith(note);
    ASSERT_TRUE(Settle());
    // One entry for each task; without the count, a continuation that never ran would go unnoticed
    // by the loop.
    ASSERT_EQ(threads.size(), 4u);
    for (std::thread::id id : threads) EXPECT_EQ(id, engine::MainThread::Id());
}

// Items that compare equal must also hash alike, or a hash set could keep both. For that reason
// neither the item id nor the uses may enter the hash.
TEST(PlayerInventoryItemComparerTest, TheInstanceAloneMakesTwoItemsTheSame) {
    const PlayerInventoryItemComparer same;
    EXPECT_TRUE(same.Equals(Item("Gun", "x"), Item("Defrost", "x")));
    EXPECT_EQ(same.GetHashCode(Item("Gun", "x")), same.GetHashCode(Item("Defrost", "x", 7)));
    EXPECT_FALSE(same.Equals(Item("Gun", "x"), Item("Gun", "X")));  // ordinal
    EXPECT_FALSE(same.Equals(Item("Gun", "x"), Item("Gun", "y")));

    // The comparer is given twice, once as the hash and once as the equality.
    std::unordered_set<PlayerInventoryItem, PlayerInventoryItemComparer, PlayerInventoryItemComparer> owned;
    owned.insert(Item("Gun", "x"));
    owned.insert(Item("Defrost", "x"));
    owned.insert(Item("Gun", "y"));
    // Of three insertions the second is dropped, because instance "x" is already there under
    // another item id; "x" and "y" remain.
    EXPECT_EQ(owned.size(), 2u);
}

TEST(AuthorizationTest, HoldsTheLatestIdOnceInitialised) {
    Authorization& auth = Authorization::Instance();
    auth.ResetForTests();
    // Both ways of asking must fail with the same exception and the same message while no id is
    // set.
    for (const std::function<void()>& read : std::vector<std::function<void()>>{
             [&] { auth.GetUserId(); }, [&] { auth.CheckIsAuthenticated(); }}) {
        try {
            read();
            ADD_FAILURE() << "no exception";
        } catch (const NotAuthenticatedException& e) {
            EXPECT_STREQ(e.what(), "Client not authenticated");
        }
    }
    auth.Initialize("first");
    EXPECT_EQ(auth.GetUserId(), "first");
    EXPECT_NO_THROW(auth.CheckIsAuthenticated());
    auth.Initialize("second");
    // A later id replaces the earlier one without a reset in between.
    EXPECT_EQ(auth.GetUserId(), "second");
    // Not checked: an empty id is an id.
    auth.Initialize("");
    EXPECT_EQ(auth.GetUserId(), "");
    // The singleton outlives the test, so the id is dropped again for whatever runs next in this
    // process.
    auth.ResetForTests();
}

}  // namespace
