// Gold changes of the player state go through the backend; offline they are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"

using namespace std::chrono_literals;
using standin::Fault;

namespace {

// What the gold callback reported. The call count tells a missing callback from one that reported
// false twice, and reveals a repeated one.
struct Called {
    int calls = 0;
    bool connected = false;
    bool synced = false;
};

class KPlayerGoldTest : public testsupport::BackendTest {
protected:
    // The ledger and the local gold both start at 50, so totals from the backend can be compared
    // directly with KPlayer::gold.
    KPlayerGoldTest() : savedLimit_(KDBWebService::goldSyncTimeLimit), ledger(backend, 50) {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before ownership moves to the installer; it lets a test switch
        // the network off later.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPlayer::ResetForTests();
        KPlayer::gold = 50;
    }
    ~KPlayerGoldTest() override {
        platform::InstallConnectivityProbe(nullptr);
        // The limit is static and one test lowers it, so the saved value goes back for the tests
        // that follow.
        KDBWebService::goldSyncTimeLimit = savedLimit_;
        KPlayer::ResetForTests();
    }

    // The callback shares ownership of the record, so one that arrives after Change has returned
    // still writes to live memory.
    KPlayer::GoldAction Record(std::shared_ptr<Called> called) {
        return [called](bool connected, bool synced) {
            ++called->calls;
            called->connected = connected;
            called->synced = synced;
        };
    }
    // Runs a change to its end (or for a while when it should never call back).
    Called Change(bool add, int32_t amount, const std::string& product, bool expectCallback = true) {
        auto called = std::make_shared<Called>();
        if (add)
            KPlayer::AddPlayerGold(amount, product, Record(called));
        else
            KPlayer::RemovePlayerGold(amount, product, Record(called));
        if (expectCallback) {
            EXPECT_TRUE(RunUntilReal([&] { return called->calls > 0; }, 20s));
        } else {
            // The condition is never true, so this waits the full 200 ms and gives an unwanted
            // callback time to show up.
            RunUntilReal([] { return false; }, 200ms);
        }
        return *called;
    }

    platform::FakeConnectivityProbe* network = nullptr;

private:
    float savedLimit_;

protected:
    testsupport::GoldLedger ledger;
};

TEST_F(KPlayerGoldTest, AddingAndRemovingInstallTheBackendsTotal) {
    Called added = Change(true, 30, "quests");
    EXPECT_TRUE(added.connected && added.synced);
    // The ledger adds 30 to its 50 and the player takes over the 80; the removal then leaves 80 -
    // 25 = 55 on both sides.
    EXPECT_EQ(KPlayer::gold, 80);
    Called removed = Change(false, 25, "rewind");
    EXPECT_TRUE(removed.synced);
    EXPECT_EQ(KPlayer::gold, 55);
    EXPECT_EQ(ledger.Total(), 55);
    // Only the removal counts as spending; the 30 added do not appear here.
    EXPECT_EQ(KPlayer::goldSpend, 25);
    const auto pairs = nlohmann::json::parse(backend.Requests().back().body)["playerData"];
    bool found = false;
    // The change is sent as text under the key Gold, so the comparison is with "-25" and not with
    // a number.
    for (const auto& pair : pairs) found = found || (pair["Key"] == "Gold" && pair["Value"] == "-25");
    EXPECT_TRUE(found) << "a removal is sent as a negative change";
}

TEST_F(KPlayerGoldTest, OfflineNothingIsSentChangedOrCalledBack) {
    network->SetOnline(false);
    for (bool add : {true, false}) {
        Called called = Change(add, 10, "shop", false);
        EXPECT_EQ(called.calls, 0);
    }
    // The refusal happens before any request, so a caller waiting for its callback while offline
    // will wait forever.
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(KPlayer::gold, 50);
    EXPECT_FALSE(ledger.Total());
}

TEST_F(KPlayerGoldTest, AfterAGarbledReplyOrATimeOutTheGoldIsWhatItWas) {
    // The limit must be shorter than the 4 s for which the backend holds a reply, so that the
    // client gives up first.
    KDBWebService::goldSyncTimeLimit = 1;
    backend.SetHoldTime(4s);
    for (Fault fault : {Fault::Garbled, Fault::Timeout}) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault(testsupport::GoldLedger::kEndpoint, fault);
        Called called = Change(false, 20, "booster");
        EXPECT_EQ(called.calls, 1);
        // A garbled reply still proves a connection, a time-out does not. Neither counts as
        // synced, so gold and goldSpend keep their old values.
        EXPECT_EQ(called.connected, fault == Fault::Garbled);
        EXPECT_FALSE(called.synced);
        EXPECT_EQ(KPlayer::gold, 50);
        EXPECT_EQ(KPlayer::goldSpend, 0);
    }
}

}  // namespace
