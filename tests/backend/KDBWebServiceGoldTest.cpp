// Gold synchronisation against the backend stand-in: the request, its one-at-a-time rule, and
// what each kind of reply does to the player's gold.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "foundation/Notifier.h"
#include "foundation/messages/GoldSpentMessage.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"

using namespace std::chrono_literals;
using Body = KDBWebService::Body;
using standin::Fault;

namespace {

struct GoldOutcome {
    // A count, not a flag, so that a callback that runs twice shows up as 2.
    int calls = 0;
    bool dbConnect = false;
    bool sync = false;
};

class KDBWebServiceGoldTest : public testsupport::BackendTest {
protected:
    // The time limit and the player state are static and outlive a test. The limit is saved here,
    // before a test body can change it, and the player starts from its reset state.
    KDBWebServiceGoldTest() : savedLimit_(KDBWebService::goldSyncTimeLimit) { KPlayer::ResetForTests(); }
    // Runs even when an ASSERT has left the test early, so a shortened time limit or a changed
    // balance never reaches the next test.
    ~KDBWebServiceGoldTest() override {
        KDBWebService::goldSyncTimeLimit = savedLimit_;
        KPlayer::ResetForTests();
    }

    // Starts a sync; the outcome fills in when its callback has run.
    std::shared_ptr<GoldOutcome> Start(int32_t gold, const std::string& product, bool syncGold = false) {
        // Owned jointly by the caller and the callback: a callback that comes after the caller has
        // given up still writes to live memory.
        auto outcome = std::make_shared<GoldOutcome>();
        client().SyncPlayerGold(
            gold, product,
            [outcome](bool dbConnect, bool sync) {
                ++outcome->calls;
                outcome->dbConnect = dbConnect;
                outcome->sync = sync;
            },
            syncGold);
        return outcome;
    }
    GoldOutcome Sync(int32_t gold, const std::string& product, bool syncGold = false) {
        auto outcome = Start(gold, product, syncGold);
        // A failed wait doesn't stop the test. The outcome then comes back with calls at 0 and
        // both flags false, so the caller's own checks run on those values.
        EXPECT_TRUE(RunUntilReal([&] { return outcome->calls > 0; }, 20s)) << "the gold sync never ended";
        return *outcome;
    }
    // An endpoint that answers every gold request with `reply`.
    void Answer(const Body& reply) {
        backend.AddEndpoint(testsupport::GoldLedger::kEndpoint,
                            [reply](const nlohmann::json&, standin::PlayerStore&) {
                                // Goes through text to turn the Body into the plain json type. The
                                // lambda holds its own copy of the reply because it answers after
                                // this method has returned.
                                return standin::Reply::Envelope(nlohmann::json::parse(reply.dump()));
                            });
    }
    Body LastBody() const {
        auto seen = backend.Requests();
        // Gives a null Body when nothing has been sent, where contains() is false for any name.
        return seen.empty() ? Body() : Body::parse(seen.back().body);
    }

private:
    float savedLimit_;
};

// The value of `key` in a Key/Value list and its place.
std::optional<std::pair<size_t, std::string>> Find(const Body& pairs, const std::string& key) {
    // Stops at the first match, so a key listed twice gives its earlier place. The value has to be
    // a string: get<std::string> throws on a number or a bool, which also holds the list to text
    // values.
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i]["Key"] == key) return std::make_pair(i, pairs[i]["Value"].get<std::string>());
    return std::nullopt;
}

TEST_F(KDBWebServiceGoldTest, AChangeGoesOutWithTheDeviceBlockAndTheTotalComesBack) {
    testsupport::GoldLedger ledger(backend, 50);
    // Starts level with the ledger, so adding 30 must bring both sides to 80.
    KPlayer::gold = 50;
    KPlayer::newGame = true;
    KPlayerPrefs::SetCampaignName("spring");
    GoldOutcome outcome = Sync(30, "quests");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.dbConnect);
    EXPECT_TRUE(outcome.sync);
    EXPECT_EQ(KPlayer::gold, 80);
    EXPECT_EQ(ledger.Total(), 80);
    EXPECT_FALSE(client().isGoldSyncing);

    const Body body = LastBody();
    std::vector<std::string> members;
    // Body keeps its members in the order they were written, so this compares the order on the
    // wire as well as the names.
    for (const auto& [name, value] : body.items()) members.push_back(name);
    EXPECT_EQ(members, (std::vector<std::string>{"allKeys", "playerData", "product", "campaign"}));
    EXPECT_EQ(body["allKeys"], KDBWebService::GetMultiKeySetupForSyncingInDynamoDbFormat(false));
    EXPECT_EQ(body["product"], "quests");
    EXPECT_EQ(body["campaign"], "spring");
    const Body& data = body["playerData"];
    // Built after the sync, when the balance is already 80, while the request carried 30. For that
    // reason only the size of this block and the place of Gold are compared, not its value.
    const auto device = KDBWebService::DynamoDictionaryFormat(KDBWebService::GetPlayerDeviceData());
    // The two extra entries are SyncGold and NewGame. This must be an ASSERT, because the checks
    // below index from the end of the list.
    ASSERT_EQ(data.size(), device.size() + 2);
    const auto gold = Find(data, "Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->second, "30") << "the change, not the balance";
    EXPECT_EQ(gold->first, Find(device, "Gold")->first) << "Gold keeps its place";
    EXPECT_EQ(data[data.size() - 2], Body({{"Key", "SyncGold"}, {"Value", "False"}}));
    EXPECT_EQ(data[data.size() - 1], Body({{"Key", "NewGame"}, {"Value", "True"}}));
}

TEST_F(KDBWebServiceGoldTest, AnEmptyProductIsLeftOutAndAReconciliationSaysSo) {
    testsupport::GoldLedger ledger(backend, 70);
    KPlayer::gold = 65;
    // With the flag set, 65 is the player's balance and not a change: the result is the ledger's
    // 70, not 70 + 65 = 135.
    Sync(65, "sync", true);
    EXPECT_EQ(KPlayer::gold, 70) << "the backend's total wins";
    // An ordinary change again, so it adds up: 70 + 5 = 75. LastBody below reads this request, not
    // the reconciliation before it.
    Sync(5, "");
    const Body body = LastBody();
    EXPECT_FALSE(body.contains("product"));
    EXPECT_EQ(Find(body["playerData"], "SyncGold")->second, "False");
    EXPECT_EQ(KPlayer::gold, 75);
}

TEST_F(KDBWebServiceGoldTest, OnlyASyncedSpendIsRecorded) {
    testsupport::GoldLedger ledger(backend, 50);
    // Declared before the subscription whose handler writes to it, so it is destroyed after that
    // handle.
    std::vector<int32_t> spent;
    auto sub = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::GoldSpentMessage>(
        [&](const auto& m) { spent.push_back(m.Amount); });
    // 50 - 30 leaves 20. The spend is recorded as a positive 30, both in goldSpend and in the
    // message.
    GoldOutcome ok = Sync(-30, "rewind");
    EXPECT_TRUE(ok.sync);
    EXPECT_EQ(KPlayer::gold, 20);
    EXPECT_EQ(KPlayer::goldSpend, 30);
    // Only 20 is left, so the ledger refuses 500. The reply did arrive, hence dbConnect is true
    // with sync false, and neither the balance nor the spend moves. The single entry in the list
    // at the end shows that no second message went out.
    GoldOutcome refused = Sync(-500, "shooter");
    EXPECT_TRUE(refused.dbConnect);
    EXPECT_FALSE(refused.sync);
    EXPECT_EQ(KPlayer::gold, 20);
    EXPECT_EQ(KPlayer::goldSpend, 30);
    EXPECT_EQ(spent, (std::vector<int32_t>{30}));
}

TEST_F(KDBWebServiceGoldTest, WhatEachReplyDoesToTheGold) {
    struct Case {
        const char* name;
        std::optional<Body> reply;  // none: the ledger
        std::optional<Fault> fault;
        int32_t gold;  // from 5
        bool dbConnect, sync;
    };
    // Two replies move the gold: the ledger's, 5 + 10 = 15, and the refusal with a usable total,
    // which is taken over as 120 although sync stays false. A missing Sync, a false Request or a
    // total that can't be read leaves 5. A garbled reply still counts as a connection; only the
    // HTTP error does not.
    const Case cases[] = {
        {"synced", std::nullopt, std::nullopt, 15, true, true},
        {"not synced, with a total", Body{{"Request", true}, {"Sync", false}, {"Gold", 120}}, std::nullopt,
         120, true, false},
        {"no Sync member", Body{{"Request", true}, {"Gold", 120}}, std::nullopt, 5, true, false},
        {"Request false", Body{{"Request", false}, {"Sync", true}, {"Gold", 120}}, std::nullopt, 5, true,
         false},
        {"a total that is no number", Body{{"Request", true}, {"Sync", true}, {"Gold", "lots"}}, std::nullopt,
         5, true, false},
        {"garbled", std::nullopt, Fault::Garbled, 5, true, false},
        {"HTTP error", std::nullopt, Fault::HttpError, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new ledger for each case puts the backend's total back to 5, so no case builds on the
        // sum of the one before.
        testsupport::GoldLedger ledger(backend, 5);
        // Has to follow the ledger, so that the fixed reply is the one that answers the endpoint.
        if (c.reply) Answer(*c.reply);
        if (c.fault) backend.InjectFault(testsupport::GoldLedger::kEndpoint, *c.fault);
        KPlayer::gold = 5;
        GoldOutcome outcome = Sync(10, "offerad");
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(KPlayer::gold, c.gold);
        EXPECT_EQ(outcome.dbConnect, c.dbConnect);
        EXPECT_EQ(outcome.sync, c.sync);
        EXPECT_FALSE(client().isGoldSyncing);
    }
}

TEST_F(KDBWebServiceGoldTest, ATimeOutCallsBackUnconnectedAndLetsTheNextRequestGo) {
    testsupport::GoldLedger ledger(backend, 40);
    KDBWebService::goldSyncTimeLimit = 1;
    // Longer than the client's limit, so the client gives up while the reply is still being held.
    backend.SetHoldTime(4s);
    backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Timeout);
    KPlayer::gold = 40;
    GoldOutcome late = Sync(-10, "booster");
    EXPECT_FALSE(late.dbConnect);
    EXPECT_FALSE(late.sync);
    EXPECT_EQ(KPlayer::gold, 40);
    EXPECT_EQ(KPlayer::goldSpend, 0);
    EXPECT_EQ(log.CountContaining("www SyncPlayerGold error. error data: ", engine::LogLevel::Warning), 1)
        << "written without the debug switch";
    EXPECT_FALSE(client().isGoldSyncing);
    // Would run into Sync's 20 s wait if the timed-out request still blocked the queue.
    GoldOutcome next = Sync(5, "quests");
    EXPECT_TRUE(next.sync);
}

TEST_F(KDBWebServiceGoldTest, TwoSyncsInOneFrameGoOneAfterTheOther) {
    testsupport::GoldLedger ledger(backend, 50);
    backend.SetHoldTime(1500ms);
    backend.InjectFault(testsupport::GoldLedger::kEndpoint, Fault::Timeout);  // the first answers late
    // Both are started with no frame run in between, so the second is asked for while the first
    // still holds the syncing flag.
    auto first = Start(10, "quests");
    auto second = Start(20, "quests");
    EXPECT_TRUE(client().isGoldSyncing);
    // Looked at while the first is held: once it has ended, the second may already be on its way.
    ASSERT_TRUE(RunUntilReal([&] { return backend.RequestCount() > 0; }, 10s));
    // The condition is never true, so this pumps for the full 150 ms and gives a second request
    // the chance to go out too early. It has to stay well below the hold time of 1500 ms.
    RunUntilReal([] { return false; }, 150ms);
    ASSERT_EQ(first->calls, 0) << "the first is still held";
    EXPECT_EQ(backend.RequestCount(), 1u) << "the second waits while the first is in flight";
    EXPECT_EQ(second->calls, 0);
    ASSERT_TRUE(RunUntilReal([&] { return first->calls > 0; }, 10s));
    ASSERT_TRUE(RunUntilReal([&] { return second->calls > 0; }, 10s));
    EXPECT_EQ(backend.RequestCount(), 2u);
    EXPECT_TRUE(second->sync);
    // 50 + 10 + 20: the held request counts too, and the later reply brings the total of both.
    EXPECT_EQ(KPlayer::gold, 80);
}

TEST_F(KDBWebServiceGoldTest, ASegmentFromTheBackendMarksAPayer) {
    testsupport::GoldLedger ledger(backend, 50);
    Sync(1, "quests");
    backend.players().Set(1, "Segmentation", "2");
    // The segment stored at the backend reaches the player only with a sync's reply, so it takes
    // another sync to see it. goldPurchased then becomes 1 as a bare mark of a payer.
    Sync(1, "quests");
    EXPECT_EQ(KPlayer::segmentationOld, 2);
    EXPECT_EQ(KPlayer::goldPurchased, 1);
    // Any total above the mark of 1 would do; it must not be overwritten by that mark.
    KPlayer::goldPurchased = 300;
    Sync(1, "quests");
    EXPECT_EQ(KPlayer::goldPurchased, 300) << "a real purchase total stays";
}

}  // namespace
