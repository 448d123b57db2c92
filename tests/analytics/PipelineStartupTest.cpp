// The pipeline's start-up after consent, its two trackers and the unique id from the backend
// stand-in, on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"
#include "analytics/ClientTracker.h"
#include "analytics/EvAdClosed.h"
#include "analytics/EvAdWatched.h"
#include "analytics/EvCurrencyChange.h"
#include "analytics/EvFunnel.h"
#include "analytics/EvPurchase.h"
#include "analytics/EvAdStarted.h"
#include "analytics/GametunerAnalyticsWrapper.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "foundation/KGameSettings.h"
#include "platform/Attribution.h"
#include "platform/SecondTracker.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"
#include "shell/KDebug.h"
#include "support/AnalyticsFixture.h"

namespace {

using FHAnalytics::SnowPlowAnalyticsManager;
using Currency = FHAnalytics::EvCurrencyChange::CurrencyTypes;

// A fresh run whose player has not accepted the privacy policy yet, with a recording second
// tracker, a fake attribution SDK and the backend stand-in on 127.0.0.1.
class PipelineStartupTest : public testsupport::AnalyticsTest {
protected:
    // Builds the run again on top of the base fixture's, then puts a recorder or fake behind each
    // outside service. Tests call Init themselves, so events and settings can be placed before
    // start-up.
    PipelineStartupTest() {
        // Cleared first because a single assignment would construct the new App while the old one
        // was still alive; make_unique runs before the old object is released.
        app = nullptr;
        app = std::make_unique<engine::App>();
        FHAnalytics::ClientTracker::ResetForTests();
        KPlayerPrefs::SetPrivacyPolicyAccepted(false);
        auto second = std::make_unique<platform::RecordingSecondTracker>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // installed slot owns the recorder, so this pointer holds until the destructor installs
        // null.
        tracker = second.get();
        platform::InstallSecondTracker(std::move(second));
        KAnalyticsController::Instance()->AddAnalytics(std::make_unique<testsupport::RecordingAnalytics>(calls));
        auto fake = std::make_unique<platform::FakeAttribution>();
        attribution = fake.get();
        platform::InstallAttribution(std::move(fake));
        savedUrl = KDBWebService::webServiceUrl;
        // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        if (backend.Start() > 0) KDBWebService::webServiceUrl = backend.BaseUrl();
        else ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
    }
    // The address, transport, second tracker and attribution are process-wide, so they are put
    // back here for the next test. This body runs before the base fixture's destructor, and
    // tracker and attribution must not be used after it.
    ~PipelineStartupTest() override {
        backend.Stop();
        KDBWebService::SetTransport(nullptr);
        KDBWebService::webServiceUrl = savedUrl;
        platform::InstallSecondTracker(nullptr);
        platform::InstallAttribution(nullptr);
    }

    SnowPlowAnalyticsManager& pipeline() { return *SnowPlowAnalyticsManager::Instance(); }
    // Consent, then the second of waiting and the fetch, in frames of the manual clock.
    void AcceptAndStart() {
        // The 70 frames carry the manual clock past the wait; the answer itself comes over real
        // HTTP, so RunUntilReal has to wait for it in real time. A failed ASSERT leaves this
        // helper but not the test that called it.
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        Frames(70);
        ASSERT_TRUE(RunUntilReal([&] { return pipeline().initFinished(); }));
    }
    size_t UniqueIdRequests() const {
        size_t count = 0;
        for (const auto& request : backend.Requests()) count += request.endpoint == "GetUserGuidMultiKey";
        return count;
    }
    // Keeps the order of SentRecords, which is what the ordering checks rely on; repeated names
    // stay repeated.
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& record : SentRecords()) names.push_back(record.name);
        return names;
    }

    // Neither this pointer nor the next owns its object; both are set in the constructor.
    platform::RecordingSecondTracker* tracker = nullptr;
    platform::FakeAttribution* attribution = nullptr;
    standin::StandIn backend;
    std::string savedUrl;
};

// Goes through three stages: 180 frames without consent, 61 frames after it, when both trackers
// are up but the id is still missing, and 10 more with a real wait for the backend.
TEST_F(PipelineStartupTest, TheStartUpRunsItsStepsInOrderAfterConsent) {
    // Set ahead of the start, because the second tracker has to receive level 3 before its own
    // Init.
    KGameSettings::SetGametunerLoggingLevel(3);
    KGameSettings::SetGametunerLoggingEnabled(true);
    // The true given here is expected back as the second tracker's sandbox flag.
    pipeline().Init(true);
    pipeline().LogEvent(FHAnalytics::EvFunnel("first", "step", "FTUE"));
    Frames(180);
    EXPECT_FALSE(tracker->IsInitialized()) << "nothing starts before consent";
    EXPECT_FALSE(FHAnalytics::ClientTracker::isInitialized());

    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    // Long enough for consent to be noticed and the trackers started, yet short of the further
    // second before the id is requested. A larger number could make the initFinished check below
    // fail.
    Frames(61);
    // Logging set first, then the second tracker with the main one's application id.
    ASSERT_GE(tracker->calls.size(), 3u);
    // The size check above guards this range: begin() + 3 would run past the end of a shorter
    // list. Calls after the third are left open.
    EXPECT_EQ(std::vector<std::string>(tracker->calls.begin(), tracker->calls.begin() + 3),
              (std::vector<std::string>{"SetLogLevel", "EnableLogging", "Init"}));
    EXPECT_EQ(tracker->logLevel, 3);
    // Stops the test here if Init was not recorded, since the lines below dereference it.
    ASSERT_TRUE(tracker->init);
    EXPECT_EQ(tracker->init->appId, "vuduzuvozid");
    EXPECT_EQ(tracker->init->apiKey, SnowPlowAnalyticsManager::ApiKey());
    EXPECT_TRUE(SnowPlowAnalyticsManager::IsApiKey(tracker->init->apiKey));
    EXPECT_TRUE(tracker->init->sandbox);
    // At this point no id has been fetched, so the tracker starts without one and is given it
    // later.
    EXPECT_EQ(tracker->init->userId, std::nullopt);
    EXPECT_EQ(tracker->init->store, std::string(StoreName(PlatformInfo::GetPlayingStore())));
    EXPECT_TRUE(FHAnalytics::ClientTracker::isInitialized());
    EXPECT_FALSE(pipeline().initFinished()) << "a second passes before the unique id is asked for";
    EXPECT_FALSE(pipeline().IsInitedWithUID());

    Frames(10);
    ASSERT_TRUE(RunUntilReal([&] { return pipeline().initFinished(); }));
    EXPECT_TRUE(pipeline().IsInitedWithUID());
    EXPECT_EQ(log.CountContaining(SnowPlowAnalyticsManager::ApiKey()), 0) << "the key is never logged";
    // The queue goes out in the order logged (the id's own record queued behind the first), and
    // before a later record.
    pipeline().LogEvent(FHAnalytics::EvFunnel("second", "step", "FTUE"));
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"funnel", "set_appsflyer_id", "funnel"}));
    EXPECT_EQ(tracker->EventNames(), (std::vector<std::string>{"funnel", "set_appsflyer_id", "funnel"}));
    // Both funnel records have the same name, so the step value is what proves that the queued one
    // went first.
    EXPECT_EQ(SentRecords("funnel").at(0).data.at("step"), "first");
}

// Debug needs both switches: only the last row, with both true, gives plain HTTP and the debug
// address. Either switch alone still leads to production.
TEST_F(PipelineStartupTest, TheCollectorAddressFollowsBothDebugSwitches) {
    struct Case {
        bool debug, kumba, https;
        std::string endpoint;
    };
    const std::string production = SnowPlowAnalyticsManager::productionEndpoint();
    const Case cases[] = {{false, false, true, production},
                          {true, false, true, production},
                          {false, true, true, production},
                          {true, true, false, SnowPlowAnalyticsManager::debugEndpoint}};
    // This static outlives the App, so its value is restored at the end. The checks in the loop
    // are EXPECTs, which let the test carry on to that restore after a failure.
    const bool saved = KDebug::isKumbaDebugActive;
    EXPECT_FALSE(pipeline().debug) << "off when made at run time";
    for (const Case& c : cases) {
        pipeline().debug = c.debug;
        KDebug::isKumbaDebugActive = c.kumba;
        // The streamed flags show which row failed.
        EXPECT_EQ(pipeline().useHttps(), c.https) << c.debug << c.kumba;
        EXPECT_EQ(pipeline().endpointUrl(), c.endpoint) << c.debug << c.kumba;
    }
    pipeline().debug = false;
    KDebug::isKumbaDebugActive = saved;
}

// Logs five events and compares the two trackers' lists: ad_started, ad_watched, currency_change
// and purchase are missing from the second tracker's, while ad_closed and the user_state sent
// along with the currency change reach both.
TEST_F(PipelineStartupTest, FourEventsReachOnlyTheMainTrackerAndEachTrackerGetsItsOwnMap) {
    pipeline().Init(false);
    AcceptAndStart();
    // Drops the set_appsflyer_id event of the start-up so that the indices below begin at 0. The
    // main tracker's records are not cleared, which is why that name still leads its list.
    tracker->events.clear();
    auto& p = pipeline();
    p.LogEvent(FHAnalytics::EvAdStarted("g", "MapRefill", true, ""));
    p.LogEvent(FHAnalytics::EvAdWatched("g", "MapRefill", true, ""));
    p.LogEvent(FHAnalytics::EvCurrencyChange(Currency::gold, 5, "g", "shop"));
    p.LogEvent(FHAnalytics::EvPurchase("t", "id", "pack", 5, "USD", 1, "", "", "", "", false));
    p.LogEvent(FHAnalytics::EvAdClosed("g", "MapRefill", true, ""));
    // Seven names come from five logged events: one from the start-up, and a user_state that goes
    // out ahead of the currency change.
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"set_appsflyer_id", "ad_started", "ad_watched", "user_state",
                                                     "currency_change", "purchase", "ad_closed"}));
    EXPECT_EQ(tracker->EventNames(), (std::vector<std::string>{"user_state", "ad_closed"}));
    // Index 1 is ad_closed; index 0 is the user_state.
    EXPECT_EQ(tracker->events[1].version, "1-0-0");
    EXPECT_EQ(tracker->events[1].priority, 100);
    EXPECT_EQ(tracker->events[1].parameters.at("placement"), "MapRefill");

    // Parameters is asked once for each tracker.
    struct Counting : FHAnalytics::SnowPlowAnalyticEvent {
        Counting(int* calls) : SnowPlowAnalyticEvent("counting", "1-0-0", 0), calls(calls) {}
        engine::Json Parameters() const override {
            // Counts before building the map, so the first call returns n = 1 and the second n =
            // 2. The value in a map therefore tells which call made it.
            ++*calls;
            return engine::Json{{"n", *calls}};
        }
        // Points to a counter in the test, because Parameters is const and the event is shared as
        // const, so a plain int member could not be raised.
        int* calls;
    };
    int calls = 0;
    // Handed over as a pointer to the base type, so the virtual call still reaches Counting's
    // Parameters.
    p.LogEvent(std::shared_ptr<const FHAnalytics::SnowPlowAnalyticEvent>(std::make_shared<Counting>(&calls)));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tracker->events.back().parameters.at("n"), 2) << "the second tracker's own map";
}

// The second tracker drops what arrives before its Init, while the main pipeline queues it. After
// consent each early report must therefore turn up once in the main tracker's records and not at
// all among the second's events.
TEST_F(PipelineStartupTest, TypedReportsBeforeConsentReachOnlyTheMainTrackersQueue) {
    pipeline().Init(false);
    // A rewarded ad watched before consent, as the advertisement manager reports it.
    FHAnalytics::GametunerAnalyticsWrapper::TrackAdWatched("g", "MapRefill", true, "", "HomescreenScene");
    pipeline().LogEvent(FHAnalytics::EvAdWatched("g", "MapRefill", true, ""));
    // A currency change goes to the second tracker at once, which drops it.
    pipeline().LogEvent(FHAnalytics::EvCurrencyChange(Currency::gold, 5, "g", std::nullopt));
    // One call comes from the wrapper and one from the currency event. Logging EvAdWatched through
    // the pipeline adds none, as that event is kept from the second tracker.
    EXPECT_EQ(tracker->calls, (std::vector<std::string>{"LogEvent", "LogCurrencyChange"}));
    AcceptAndStart();
    EXPECT_EQ(SentRecords("ad_watched").size(), 1u);
    EXPECT_EQ(SentRecords("currency_change").size(), 1u);
    EXPECT_TRUE(tracker->currencyChanges.empty());
    for (const auto& event : tracker->events) EXPECT_NE(event.name, "ad_watched");

    // After consent the currency call is made in full; a null reason sends none.
    KPlayer::gold = 40;
    // Constructing the event is enough: it is not logged here, and the constructor itself makes
    // the second tracker's currency call.
    FHAnalytics::EvCurrencyChange(Currency::gold, -10, "g2", std::nullopt);
    FHAnalytics::EvCurrencyChange(Currency::gold, -10, "g3", "gold spent");
    // Exactly two also shows that the change made before consent was not replayed. It has to be
    // fatal, as elements 0 and 1 are read next.
    ASSERT_EQ(tracker->currencyChanges.size(), 2u);
    const auto& none = tracker->currencyChanges[0];
    EXPECT_EQ(none.currency, "gold");
    EXPECT_EQ(none.amountChange, -10);
    EXPECT_EQ(none.groupId, "g2");
    EXPECT_EQ(none.stashAfter, 50);
    EXPECT_EQ(none.currencyLimit, -2147483648LL);
    EXPECT_EQ(none.amountWasted, -2147483648LL);
    EXPECT_EQ(none.reason, std::nullopt);
    EXPECT_EQ(none.gameMode, KAnalyticsController::GetPlayingMode());
    // The reason is reshaped on the way: the space goes and the first letter becomes a capital, so
    // "gold spent" arrives as "Goldspent".
    EXPECT_EQ(tracker->currencyChanges[1].reason, "Goldspent");
}

// Calls the wrapper without starting the pipeline, so just the second tracker's side is under
// test.
TEST_F(PipelineStartupTest, TheWrapperSendsItsParametersInOrder) {
    // Initialised by hand, because the recorder would otherwise drop the three events.
    tracker->Init("app", "key", false, std::nullopt, "GooglePlay");
    using W = FHAnalytics::GametunerAnalyticsWrapper;
    W::TrackAdStarted("g", "MapRefill", "", "HomescreenScene");
    W::TrackAdWatched("g", "MapRefill", true, "", "HomescreenScene");
    W::TrackPurchase("buy", "t1", "pack", 500, "USD", 4.99, "Shop", "Map", "Map", true, "payload",
                     Store::GooglePlay, {{"gold", 500}}, 2, "3");
    ASSERT_EQ(tracker->events.size(), 3u);
    // Collects the keys as the object iterates them. The expected lists are not alphabetical, so
    // these checks need a Json type that keeps insertion order.
    auto keys = [](const engine::Json& data) {
        std::vector<std::string> names;
        for (const auto& [key, value] : data.items()) names.push_back(key);
        return names;
    };
    // The ad_type value "rewarded" is not among the arguments; the wrapper adds it.
    EXPECT_EQ(tracker->events[0].parameters,
              engine::Json::parse(R"({"group_id":"g","ad_placement":"MapRefill","ad_type":"rewarded",
                                      "crosspromo":"","custom_screen":"HomescreenScene"})"));
    EXPECT_EQ(keys(tracker->events[1].parameters),
              (std::vector<std::string>{"group_id", "ad_placement", "ad_type", "reward_claimed", "crosspromo",
                                        "custom_screen"}));
    EXPECT_EQ(tracker->events[1].parameters.at("reward_claimed"), true);
    EXPECT_EQ(keys(tracker->events[2].parameters),
              (std::vector<std::string>{"transaction_id", "payload", "payment_provider", "package_name",
                                        "premium_currency", "paid_amount", "paid_currency", "game_mode",
                                        "shop_placement", "screen", "package_items", "custom_transaction_type",
                                        "custom_first", "custom_segment_1", "custom_segment_2"}));
    EXPECT_EQ(tracker->events[2].name, "purchase");
    EXPECT_EQ(tracker->events[2].priority, 100);
    // The Store enum value is sent as its name in text, not as a number.
    EXPECT_EQ(tracker->events[2].parameters.at("payment_provider"), "GooglePlay");
}

// Follows one fetched id to each place that needs it: storage, the pipeline, the second tracker,
// the hub and the attribution SDK.
TEST_F(PipelineStartupTest, TheUniqueIdIsStoredAndHandedToEveryone) {
    pipeline().Init(false);
    AcceptAndStart();
    const std::string uid = UserOriginalId::Get();
    // Fatal, since comparing everything with an id that was not fetched would prove nothing.
    ASSERT_FALSE(uid.empty());
    EXPECT_TRUE(pipeline().IsInitedWithUID());
    EXPECT_EQ(pipeline().uid(), uid);
    EXPECT_EQ(tracker->userIds, std::vector<std::string>{uid});
    // The hub: the id, then its report.
    const auto ops = Operations();
    const auto setUser = std::find(ops.begin(), ops.end(), "SetUserID");
    ASSERT_NE(setUser, ops.end());
    // The search starts at SetUserID, so a report made before the id was set would not be found
    // and the check would fail.
    EXPECT_NE(std::find(setUser, ops.end(), "EVLogUserId"), ops.end());
    EXPECT_EQ(attribution->customerUserId, uid);
    // The values have two sources: user_id is the fetched id, while installation_id is read from
    // the second tracker, which must already be running.
    EXPECT_EQ(attribution->additionalData,
              (platform::AttributionValues{{"user_id", uid}, {"installation_id", tracker->installationId}}));
    const auto appsFlyer = SentRecords("set_appsflyer_id");
    ASSERT_EQ(appsFlyer.size(), 1u);
    EXPECT_EQ(appsFlyer[0].data.at("appsflyer_id"), attribution->appsFlyerId);

    // Afterwards the map and the home screen ask for nothing.
    Frames(30);
    const size_t before = UniqueIdRequests();
    // Two minutes is past the map's one-minute limit between retries, so the unchanged count shows
    // that holding the id stops the request, not the limit.
    clock().Advance(120);
    pipeline().CheckInitialisationFromMap();
    Frames(30);
    EXPECT_EQ(UniqueIdRequests(), before);
}

// Each row spoils the id request in a different way and expects the same end: start-up finishes,
// the queue is emptied, and nothing that depends on the id is sent.
TEST_F(PipelineStartupTest, AFailedFetchLeavesTheIdMissingAndStillSendsTheQueue) {
    struct Case {
        const char* name;
        std::function<void(standin::StandIn&)> fault;
    };
    const Case cases[] = {
        {"garbled", [](standin::StandIn& b) { b.InjectFault("GetUserGuidMultiKey", standin::Fault::Garbled); }},
        {"http error", [](standin::StandIn& b) { b.InjectFault("GetUserGuidMultiKey", standin::Fault::HttpError); }},
        {"empty id", [](standin::StandIn& b) { b.InjectFault("GetUserGuidMultiKey", standin::Fault::EmptyBody); }},
        {"time-out", [](standin::StandIn& b) { b.InjectFault("GetUserGuidMultiKey", standin::Fault::Timeout); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own run, as a pipeline that has finished its start-up cannot show the
        // next fault.
        app = nullptr;
        app = std::make_unique<engine::App>();
        FHAnalytics::ClientTracker::ResetForTests();
        KPlayerPrefs::SetPrivacyPolicyAccepted(false);
        // The second tracker is installed outside the App and survives the restart, so its ids are
        // cleared by hand.
        tracker->userIds.clear();
        // Clears before injecting, so that a fault left from the previous row cannot answer in
        // this one.
        backend.ClearFaults();
        c.fault(backend);
        // Requests give up after a second, so a held answer is a time-out.
        KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
            KDBWebService::Request shortened = request;
            shortened.limitTime = 1;
            KDBWebService::SendOverHttp(shortened, done);
        });
        pipeline().Init(false);
        pipeline().LogEvent(FHAnalytics::EvFunnel("queued", "step", "FTUE"));
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        Frames(70);
        ASSERT_TRUE(RunUntilReal([&] { return pipeline().initFinished(); }));
        // initFinished says that the attempt has ended, not that it succeeded; IsInitedWithUID
        // tells the two apart.
        EXPECT_FALSE(pipeline().IsInitedWithUID());
        EXPECT_TRUE(tracker->userIds.empty());
        // The funnel event had been waiting for the start-up, so a count of zero shows that the
        // failed fetch did not hold the queue back.
        EXPECT_EQ(pipeline().delayedEventCount(), 0u);
        EXPECT_EQ(SentRecords("set_appsflyer_id").size(), 0u);
        EXPECT_EQ(UserOriginalId::Get(), "");
    }
}

// Counts requests relative to the start-up's: one after two immediate map checks, still one at 59
// seconds, and three once the limit has been passed twice.
TEST_F(PipelineStartupTest, TheMapRetriesAtMostOnceAMinuteAndASecondAnswerChangesNothing) {
    // With -1 the fault stays until ClearFaults, so it spoils both the start-up's fetch and the
    // map's first retry.
    backend.InjectFault("GetUserGuidMultiKey", standin::Fault::Garbled, -1);
    pipeline().Init(false);
    AcceptAndStart();
    ASSERT_FALSE(pipeline().IsInitedWithUID());
    const size_t afterStart = UniqueIdRequests();

    // Called twice in a row with no time between: the first call sends a request and the second
    // falls under the limit, so one more request is expected.
    pipeline().CheckInitialisationFromMap();
    pipeline().CheckInitialisationFromMap();
    ASSERT_TRUE(backend.WaitForRequests(afterStart + 1, std::chrono::seconds(5)));
    Frames(5);
    clock().Advance(59);
    pipeline().CheckInitialisationFromMap();
    Frames(5);
    EXPECT_EQ(UniqueIdRequests(), afterStart + 1);

    // A minute on, the backend answers; two fetches in flight answer twice.
    backend.ClearFaults();
    // 59 + 2 = 61 seconds since the last retry, just over the minute.
    clock().Advance(2);
    pipeline().CheckInitialisationFromMap();
    clock().Advance(61);
    // Resets the limit by hand, and no frame runs between the two checks, so the second request
    // goes out before the first answer has been handled.
    SnowPlowAnalyticsManager::lastUpdateCheck = 0;
    pipeline().CheckInitialisationFromMap();
    // The total is the one spoiled retry plus the two just sent. Both conditions are needed,
    // because the id may arrive while the second request is still on its way.
    ASSERT_TRUE(RunUntilReal([&] { return UniqueIdRequests() == afterStart + 3 && pipeline().IsInitedWithUID(); }));
    // Gives the second answer time to be handled; without these frames the counts of one could
    // pass too early.
    Frames(30);
    EXPECT_EQ(tracker->userIds.size(), 1u);
    EXPECT_EQ(SentRecords("set_appsflyer_id").size(), 1u);
}

}  // namespace
