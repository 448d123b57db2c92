// The data-deletion request: its states on the local clock, the status the backend reports, the
// request and its cancel against the stand-in, and the local wipe.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/AccountDeletionManager.h"
#include "backend/api/KDBWebService.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KAssetLoader.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/BackendFixture.h"
#include "support/ManualTimeProvider.h"

using standin::Fault;

namespace {

constexpr int64_t kTicksPerSecond = engine::TimeSpan::TicksPerSecond;

// Gives each test a fixed device id, a clock that it moves by hand and a connectivity probe that
// it can switch offline. The backend, the preferences store and the frame helpers come from
// BackendTest.
class AccountDeletionTest : public testsupport::BackendTest {
protected:
    AccountDeletionTest() {
        DeviceInfo::SetDeviceIDForTests("device-A");
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        // The raw pointer is taken before the move, since the platform owns the probe from then
        // on. It stays valid until the destructor installs null.
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
    }
    ~AccountDeletionTest() override { platform::InstallConnectivityProbe(nullptr); }

    AccountDeletionManager& manager() { return *AccountDeletionManager::Instance(); }
    int64_t Now() const { return clock.clock->Now().Ticks(); }
    // Runs the status load to its end.
    void LoadStatus() {
        bool done = false;
        // The manager and the flag are passed as parameters, not captured. A coroutine lambda
        // reads its captures from the closure object, here a temporary that is gone once this
        // statement ends, while the coroutine may still be suspended. Parameters live in the
        // coroutine's own frame.
        manager().StartCoroutine([](AccountDeletionManager& m, bool& flag) -> engine::Routine {
            co_await m.GetDataDeletionInfo();
            flag = true;
        }(manager(), done));
        ASSERT_TRUE(RunUntilReal([&] { return done; }));
    }
    // Writes the two preferences directly, past the manager and the backend, as if an earlier run
    // had left them.
    void StoreRequest(int64_t ticks) {
        KPlayerPrefs::SetTimeWhenDataDeletionRequested(ticks);
        KPlayerPrefs::SetDataDeletionRequested(true);
    }

    testsupport::InstalledClock clock;
    platform::FakeConnectivityProbe* network = nullptr;
};

TEST_F(AccountDeletionTest, TheStatesFollowTheLocalClockToTheSecond) {
    // Offline, the load settles on the stored request, so the backend, which has no request on
    // record, plays no part in the states below.
    network->SetOnline(false);
    StoreRequest(Now());
    LoadStatus();
    const struct {
        double after;
        bool canCancel, deleted;
    } cases[] = {
        {0, true, false},
        {259200, true, false},      // exactly 3 days: still cancellable
        {259201, false, false},     // a second later: in progress
        {864000, false, false},     // exactly 10 days: not yet deleted
        {864001, false, true},
    };
    double at = 0;
    for (const auto& c : cases) {
        // Advance takes a step, not a point in time, so each row moves on by the difference from
        // the last: from 259200 to 259201 is one second. Between 3 and 10 days neither flag holds,
        // which is the stretch where deletion can no longer be stopped but is not yet done.
        clock.clock->Advance(c.after - at);
        at = c.after;
        SCOPED_TRACE(c.after);
        EXPECT_EQ(manager().CanCancelRequest(), c.canCancel);
        EXPECT_EQ(manager().DataDeleted(), c.deleted);
        EXPECT_TRUE(manager().DataDeletionRequested());
    }
}

TEST_F(AccountDeletionTest, BeforeTheStatusIsLoadedTheStoredRequestIsReadButNothingIsCancellable) {
    // Eleven days is past the ten-day limit, so DataDeleted() holds from the preferences alone,
    // with no status load. Clearing the flag below turns it off although the old time is still
    // stored.
    StoreRequest(Now() - 11 * 86400 * kTicksPerSecond);
    EXPECT_FALSE(manager().CanCancelRequest());
    EXPECT_TRUE(manager().DataDeletionRequested());
    EXPECT_TRUE(manager().DataDeleted());
    KPlayerPrefs::SetDataDeletionRequested(false);
    EXPECT_FALSE(manager().DataDeleted());
}

// A reply counts when both fields can be read; otherwise the whole pair falls back to (0, false).
// A time of 5 with the flag "maybe" thus gives 0 ticks, not 5. The second row is a JSON string
// that holds the object as text, with both of its values as text too.
TEST_F(AccountDeletionTest, TheStatusReplyIsReadBareOrAsTextAndAnythingOddReadsAsNoRequest) {
    const struct {
        const char* reply;
        int64_t ticks;
        bool requested;
    } cases[] = {
        {R"({"timeRequested": 638000000000000000, "deleteRequested": true})", 638000000000000000, true},
        {R"("{\"timeRequested\":\"42\",\"deleteRequested\":\"True\"}")", 42, true},
        {R"({"deleteRequested": true})", 0, false},                       // no time: no request
        {R"({"timeRequested": 5})", 0, false},                            // no flag
        {R"({"timeRequested": "5x", "deleteRequested": true})", 0, false},
        {R"({"timeRequested": 5, "deleteRequested": "maybe"})", 0, false},
        {R"({})", 0, false},
        {R"([1, 2])", 0, false},
        {"not json", 0, false},
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto [ticks, requested] = KDBWebService::ParseDataDeletionStatus(c.reply);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(requested, c.requested);
    }
}

TEST_F(AccountDeletionTest, ARequestGoesToTheBackendAndComesBackAsTheStatus) {
    std::optional<bool> accepted;
    manager().RequestDataDeletion([&](bool ok) { accepted = ok; });
    ASSERT_TRUE(RunUntilReal([&] { return accepted.has_value(); }));
    EXPECT_TRUE(*accepted);
    // The clock stands still unless a test advances it, so the time read after the reply is still
    // the time that was sent.
    const int64_t sent = Now();
    EXPECT_EQ(KPlayerPrefs::GetTimeWhenDataDeletionRequested(), sent);
    EXPECT_TRUE(KPlayerPrefs::GetDataDeletionRequested());
    // Read before LoadStatus() below, which sends a request of its own and would then be the last
    // one.
    const auto body = backend.Requests().back().Json();
    EXPECT_EQ(body["fbid"], "");  // signed out: no social id
    EXPECT_EQ(body["deviceid"], "device-A");
    EXPECT_EQ(body["timeRequested"], std::to_string(sent));

    // Another device state, the same backend player: the backend's record is taken.
    KPlayerPrefs::SetDataDeletionRequested(false);
    KPlayerPrefs::SetTimeWhenDataDeletionRequested(0);
    // Both preferences were just cleared, so the time and flag found after this load can come from
    // the backend's record alone.
    LoadStatus();
    EXPECT_TRUE(manager().DataDeletionRequested());
    EXPECT_EQ(manager().TimeRequested().Ticks(), sent);
    EXPECT_TRUE(KPlayerPrefs::GetDataDeletionRequested()) << "the adopted state is stored";
    EXPECT_EQ(KPlayerPrefs::GetTimeWhenDataDeletionRequested(), sent);
}

TEST_F(AccountDeletionTest, ABackendWithoutARequestNeverOverridesTheStoredOne) {
    // Five seconds back, so the stored time can be told apart from one written during the test.
    const int64_t stored = Now() - 5 * kTicksPerSecond;
    StoreRequest(stored);
    LoadStatus();  // the stand-in knows no request: (0, false)
    EXPECT_TRUE(manager().DataDeletionRequested());
    EXPECT_EQ(manager().TimeRequested().Ticks(), stored);

    // A garbled status is no request either.
    backend.InjectFault("GetRequestedDataStatus", Fault::Garbled);
    LoadStatus();
    EXPECT_TRUE(manager().DataDeletionRequested());
    EXPECT_EQ(KPlayerPrefs::GetTimeWhenDataDeletionRequested(), stored);
}

TEST_F(AccountDeletionTest, OfflineTheStoredStatusIsUsedWithoutAsking) {
    network->SetOnline(false);
    StoreRequest(Now());
    LoadStatus();
    // Being cancellable needs a finished load, so this also shows that an offline load counts as
    // finished.
    EXPECT_TRUE(manager().CanCancelRequest());
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(AccountDeletionTest, ARefusedRequestStoresNoRequest) {
    backend.InjectFault("RequestDataDeletion", Fault::HttpError);
    std::optional<bool> accepted;
    manager().RequestDataDeletion([&](bool ok) { accepted = ok; });
    ASSERT_TRUE(RunUntilReal([&] { return accepted.has_value(); }));
    EXPECT_FALSE(*accepted);
    // Flag and time are checked together: a refusal must leave neither half of a request behind.
    EXPECT_FALSE(KPlayerPrefs::GetDataDeletionRequested());
    EXPECT_EQ(KPlayerPrefs::GetTimeWhenDataDeletionRequested(), 0);
}

TEST_F(AccountDeletionTest, ACancelForgetsTheRequestOnTheDeviceWhateverTheBackendAnswers) {
    // Both rounds use the same manager and store, so the second also shows that a new request can
    // follow a cancelled one.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        std::optional<bool> requested;
        manager().RequestDataDeletion([&](bool ok) { requested = ok; });
        ASSERT_TRUE(RunUntilReal([&] { return requested.has_value(); }));
        ASSERT_TRUE(manager().DataDeletionRequested());
        // Injected after the request has been accepted, so that the fault meets the cancel. The
        // callback then reports false, yet the local state is cleared just as in the round without
        // a fault.
        if (refused) backend.InjectFault("CancelDataDeletion", Fault::Garbled);
        std::optional<bool> answer;
        manager().RequestCancelDataDeletion([&](bool ok) { answer = ok; });
        ASSERT_TRUE(RunUntilReal([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, !refused);
        EXPECT_FALSE(manager().DataDeletionRequested());
        EXPECT_FALSE(KPlayerPrefs::GetDataDeletionRequested());
        EXPECT_EQ(KPlayerPrefs::GetTimeWhenDataDeletionRequested(), 0);
    }
}

TEST_F(AccountDeletionTest, TheLocalWipeEmptiesTheStoreAFrameLaterAndAgainOnEveryPause) {
    KPlayer::myFBUser.fbID = "1234";
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    StoreRequest(Now());
    // A null bundle is enough, as the test checks only that the map is emptied.
    KAssetLoader::downloadedAssetBundles["map/3"] = nullptr;
    std::optional<bool> done;
    // The coroutine waits for a frame before it wipes, so the preference set above is still there
    // on the next line and gone after Frames(2).
    manager().StartCoroutine(manager().DeleteData([&](bool ok) { done = ok; }));
    EXPECT_TRUE(KPlayerPrefs::GetPrivacyPolicyAccepted()) << "not before the next frame";
    Frames(2);
    ASSERT_EQ(done, std::optional<bool>(true));
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    EXPECT_FALSE(KPlayerPrefs::GetDataDeletionRequested());
    // The wiped user id is the text "0", not an empty string.
    EXPECT_EQ(KPlayer::myFBUser.fbID, "0");
    EXPECT_TRUE(KAssetLoader::downloadedAssetBundles.empty());

    KPlayerPrefs::SetPrivacyPolicyAccepted(true);  // written after the wipe
    // Losing focus, tried below, wipes the store just as a pause does. The preference is set again
    // before each, so each has something to remove.
    manager().OnApplicationPause(true);
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    manager().OnApplicationFocus(false);
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted());
}

// Stands for a part of the game that saves as the application quits.
class SavesAtQuit : public engine::Component {
public:
    void OnApplicationQuit() override { KPlayerPrefs::SetPrivacyPolicyAccepted(true); }
};

TEST_F(AccountDeletionTest, AfterTheWipeTheSocialNetworkIsSignedOutAndAQuitLeavesTheStoreEmpty) {
    auto social = std::make_unique<platform::FakeSocialNetwork>();
    social->loggedIn = true;
    social->userId = "1234";
    // The installed network is owned by the platform, so this pointer holds until null is
    // installed at the end. Within this test it hides the fixture's `network`, the connectivity
    // probe.
    platform::FakeSocialNetwork* network = social.get();
    platform::InstallSocialNetwork(std::move(social));
    static_cast<platform::FakeSocialNetwork&>(platform::SocialNetwork()).initialized = true;
    KPlayer::myFBUser.fbID = "1234";
    StoreRequest(Now());
    std::optional<bool> done;
    manager().StartCoroutine(manager().DeleteData([&](bool ok) { done = ok; }));
    Frames(2);
    ASSERT_TRUE(done);
    EXPECT_FALSE(network->loggedIn);
    EXPECT_EQ(KPlayer::myFBUser.fbID, "0");

    // Written after the wipe: by the game as it goes on, and by a save at quit.
    store().SetString("late", "x");
    // Shutdown() sends the quit to live components, so this one writes a preference during the
    // quit itself, later than any write made by the test body.
    engine::GameObject::Create("Saver")->AddComponent<SavesAtQuit>();
    app->Shutdown();
    // Opens the same storage as the next run would, so the checks see what was persisted and not
    // what the old store held in memory.
    const auto nextRun = temp.Reopen();
    EXPECT_FALSE(nextRun->HasKey("late"));
    EXPECT_EQ(nextRun->PendingCount(), 0u);
    // The getter below reads through Prefs, which must first be pointed at a reopened store.
    engine::Prefs::UseStore(temp.Reopen());
    EXPECT_FALSE(KPlayerPrefs::GetPrivacyPolicyAccepted());
    // The singleton outlives the test, so its state is reset before the fake network goes.
    KSingletoneFacebook::Instance().ResetForTests();
    platform::InstallSocialNetwork(nullptr);
}

}  // namespace
