/*
 * Drives the static ClientTracker end to end: logged events go into an SQLite-backed store, a
 * sender takes them out in priority order once a user id is set, and a local collector receives
 * the HTTP requests that the assertions read back. Tests that care about batch order therefore log
 * first, call SettleSender and only then SetUserId, since the id is what releases the stored
 * events. Session lengths and timestamps follow the fixture's clock, which Advance moves by hand,
 * while retry waits and collector timeouts pass in real time. One test stands apart and calls the
 * request splitter directly, with no tracker running.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "analytics/ClientTracker.h"
#include "analytics/Constants.h"
#include "analytics/EvFunnel.h"
#include "analytics/EvUserState.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "analytics/TrackerEmitter.h"
#include "engine/MainThread.h"
#include "foundation/KGameSettings.h"
#include "player/KPlayerPrefs.h"
#include "support/CollectorFixture.h"

namespace {

using FHAnalytics::ClientTracker;
using FHAnalytics::Constants;
using FHAnalytics::TrackerEmitter;
using collector::ReceivedEvent;
using Strings = std::vector<std::string>;

class ClientTrackerTest : public testsupport::CollectorTest {
protected:
    // Fixes the schema version at 1-0-0 and asks for no extra contexts, so these events arrive
    // with the event context alone.
    static void Log(const std::string& name, engine::Json parameters = engine::Json::object(), int32_t priority = 0) {
        ClientTracker::LogEvent(name, "1-0-0", parameters, priority, std::nullopt);
    }
    int64_t StoredCount() const { return ClientTracker::eventStore()->GetEventCount(); }
    // The result refers into the passed vector, which must therefore outlive it. nth falls only on
    // a name match, because && skips the decrement otherwise: nth = 1 passes over the first
    // "login" and returns the second. A missing event records a non-fatal failure and yields a
    // static empty event, so the caller carries on without a dangling reference.
    static const ReceivedEvent& Find(const std::vector<ReceivedEvent>& events, const std::string& name, int nth = 0) {
        for (const auto& event : events)
            if (event.name == name && nth-- == 0) return event;
        static const ReceivedEvent none;
        ADD_FAILURE() << "no " << name;
        return none;
    }
};

TEST_F(ClientTrackerTest, TheFirstStartRegistersAndLogsInAndALaterStartOnlyLogsIn) {
    InitTracker();
    SettleSender();
    ClientTracker::SetUserId("user-1");
    auto events = WaitForEvents(2);
    // The login has the higher priority; both were stored before the user id came.
    ASSERT_EQ(Names(events), (Strings{"login", "registration"}));
    const ReceivedEvent& registration = Find(events, "registration");
    const ReceivedEvent& login = Find(events, "login");
    EXPECT_EQ(registration.data, (engine::Json{{"store", "UnknownStore"}, {"device_platform", "desktop"}}));
    // The index follows the order of logging, not of arrival: registration was logged first and
    // has 0, login has 1, although login was sent ahead of it.
    EXPECT_EQ(registration.Context("event_context")["event_index"], 0);
    EXPECT_FALSE(registration.Context("event_context").contains("previous_event"));
    EXPECT_EQ(login.Context("event_context")["event_index"], 1);
    EXPECT_EQ(login.Context("event_context")["previous_event"], "registration");
    // An install's first session has no predecessor, so the key is left out altogether instead of
    // being sent empty.
    EXPECT_FALSE(login.data.contains("previous_session_id"));
    EXPECT_FALSE(registration.Context("device_context").is_null());
    EXPECT_FALSE(login.Context("device_context").is_null());
    EXPECT_EQ(registration.schema, "iglu:" + Constants::SchemaVendor() + ".vuduzuvozid/registration/jsonschema/1-0-1");
    EXPECT_EQ(login.payload["uid"], "user-1");
    EXPECT_EQ(ClientTracker::GetRegistrationTime(), NowMs());

    const std::string firstSession = ClientTracker::session()->sessionId;
    clock->Advance(3600);
    Restart();
    // The wait counts everything received since the test began, so 3 means the two earlier events
    // plus the new login at index 2.
    events = WaitForEvents(3);
    ASSERT_EQ(Names(events), (Strings{"login", "registration", "login"}));
    EXPECT_EQ(events[2].data["previous_session_id"], firstSession);
    EXPECT_EQ(events[2].Context("event_context")["event_session_index"], 2);
    EXPECT_EQ(events[2].Context("event_context")["previous_event"], "login");
    EXPECT_EQ(events[2].payload["uid"], "user-1");  // the cached id
    // Registration keeps the time of the first start: the clock has moved 3600 s since, hence now
    // minus 3,600,000 ms.
    EXPECT_EQ(ClientTracker::GetRegistrationTime(), NowMs() - 3600 * 1000);
}

TEST_F(ClientTrackerTest, EachBatchIsAPayloadDataEnvelopeOfSelfDescribingEvents) {
    InitTracker(true);
    SettleSender();
    ClientTracker::SetUserId("u");
    // Lets login and registration leave in a bundle of their own, so the next event is sure to
    // travel in the second one, with id 1.
    WaitForEvents(2);
    ClientTracker::LogEvent("level_played", "1-0-3",
                            engine::Json{{"level", 4}, {"stash", {{"a", 1}, {"b", 2}}}, {"tribe", nullptr}}, 100,
                            std::nullopt);
    const ReceivedEvent event = WaitForEvents(3).at(2);
    EXPECT_EQ(event.schema, "iglu:" + Constants::SchemaVendor() + ".vuduzuvozid/level_played/jsonschema/1-0-3");
    // Two conversions show here: the nested object becomes an array of key/value pairs, and the
    // null "tribe" disappears from the data.
    EXPECT_EQ(event.data, engine::Json::parse(R"({"level":4,"stash":[{"key":"a","value":1},{"key":"b","value":2}]})"));
    EXPECT_EQ(event.payload["e"], "ue");
    EXPECT_TRUE(event.payload["stm"].is_string());
    EXPECT_TRUE(event.payload["dtm"].is_string());
    EXPECT_EQ(event.payload["p"], "pc");
    EXPECT_EQ(event.contexts.size(), 1u);  // no device context unless asked for
    const engine::Json context = event.Context("event_context");
    Strings keys;
    for (const auto& [key, value] : context.items()) keys.push_back(key);
    // The vector comparison makes key order count. The bundle id and online flag come last because
    // they are stamped when a batch is prepared for sending, after the other keys were written at
    // logging time.
    EXPECT_EQ(keys, (Strings{"event_index", "event_session_index", "previous_event", "sandbox_mode", "session_id",
                             "session_time", "event_bundle_id", "is_online"}));
    EXPECT_EQ(context["sandbox_mode"], true);
    EXPECT_EQ(context["is_online"], true);
    EXPECT_EQ(context["event_bundle_id"], 1);
    for (const auto& request : collector.Requests()) {
        EXPECT_EQ(request.status, 200) << request.problem;
        auto body = collector::Json::parse(request.body);
        EXPECT_EQ(body["schema"], Constants::SCHEMA_PAYLOAD_DATA);
    }
    // A null parameter object is allowed and arrives as null data. The device context is attached
    // because this call names it; login and registration carry it without any such request from
    // the test.
    ClientTracker::LogEvent("with_device", "1-0-0", nullptr, 0,
                            std::vector{ClientTracker::ContextName::DEVICE_CONTEXT});
    const ReceivedEvent withDevice = WaitForEvents(4).at(3);
    EXPECT_TRUE(withDevice.data.is_null());
    EXPECT_EQ(withDevice.Context("device_context")["device_category"], "desktop");
}

TEST_F(ClientTrackerTest, EventsWaitInTheStoreForAUserIdAndThenCarryIt) {
    InitTracker();
    for (int i = 0; i < 5; ++i) Log("funnel", {{"step", i}});
    Flush();
    // Five funnel events plus the login and registration that initialisation logs.
    EXPECT_EQ(StoredCount(), 7);
    // Proving that nothing is sent needs a bounded real-time wait; 300 ms without a single event
    // is taken as silence.
    EXPECT_FALSE(collector.WaitForEvents(1, std::chrono::milliseconds(300)));
    ClientTracker::SetUserId("late");
    auto events = WaitForEvents(7);
    for (const auto& event : events) EXPECT_EQ(event.payload["uid"], "late") << event.name;
    // The collector can have an event before the tracker has handled the reply and deleted its
    // row, so the empty store is polled for and not asserted at once.
    EXPECT_TRUE(RunUntil([&] { return StoredCount() == 0; }));
}

TEST_F(ClientTrackerTest, AHighPriorityEventOvertakesManyLowOnesInTheNextBatch) {
    InitTracker();
    for (int i = 0; i < 250; ++i) Log("tick", {{"i", i}});
    Log("purchase", {{"amount", 1}}, 1000);
    SettleSender();
    ClientTracker::SetUserId("u");
    // 250 ticks, one purchase, login and registration make 253, more than two full rounds of 100.
    WaitForEvents(253);
    for (const auto& request : collector.Requests()) {
        // Both limits hold for every request: at most 100 events and at most 52000 bytes of body.
        EXPECT_LE(request.events, 100u);
        EXPECT_LE(request.body.size(), 52000u);
    }
    // The first round: the 100 events of the highest priorities, stamped with bundle 0.
    const auto events = collector.Events();
    // Grouping by bundle id gathers one round of the sender however its events were divided among
    // requests.
    Strings firstBatch;
    for (const auto& event : events)
        if (event.Context("event_context")["event_bundle_id"] == 0) firstBatch.push_back(event.name);
    ASSERT_EQ(firstBatch.size(), 100u);
    EXPECT_EQ(firstBatch[0], "login");
    // Purchase was logged last, yet its priority of 1000 puts it ahead of registration and all the
    // ticks, which have priority 0.
    EXPECT_EQ(firstBatch[1], "purchase");
    EXPECT_EQ(firstBatch[2], "registration");
}

TEST(TrackerEmitterSplit, RequestsKeepToTheByteLimit) {
    // Each event counts its UTF-8 length and 22 bytes, each request 88 more.
    auto event = [](size_t length) {
        // The empty record {"x":""} already takes 8 bytes, so a length of 10 gets two letters of
        // padding. A length below 8 would wrap around in the unsigned subtraction.
        const size_t base = engine::JsonRecord::Dump(engine::Json{{"x", ""}}).size();
        return engine::Json{{"x", std::string(length - base, 'a')}};
    };
    const size_t limit = 1000;
    // The expected requests hold indexes into lengths, not sizes. They need not follow input
    // order: for {10, 2000, 10} the oversized event 1 is put out by itself first, while 0 and 2
    // share the request that comes after it.
    struct Case {
        std::vector<size_t> lengths;
        std::vector<std::vector<size_t>> requests;
    } cases[] = {
        {{400, 400}, {{0, 1}}},            // 88 + 2 * 422 = 932 fits
        {{300, 300, 300}, {{0, 1}, {2}}},  // 88 + 3 * 322 = 1054 does not
        {{2000, 10, 10}, {{0}, {1, 2}}},   // an event over the limit goes alone
        {{10, 2000, 10}, {{1}, {0, 2}}},
        {{890}, {{0}}},                    // 88 + 912 = 1000, exactly the limit
    };
    for (const Case& c : cases) {
        std::vector<engine::Json> payloads;
        for (size_t length : c.lengths) payloads.push_back(event(length));
        EXPECT_EQ(TrackerEmitter::SplitIntoRequests(payloads, limit), c.requests);
    }
}

TEST_F(ClientTrackerTest, AFailedRequestKeepsItsEventsForTheNextRoundAfterTheWait) {
    InitTracker();
    Log("funnel");
    SettleSender();
    // The fault has to be in place before the user id is set, because the id triggers the very
    // request that must fail. The count of 1 lets the retry through.
    collector.InjectFault(collector::Fault::HttpError, 1);
    // Measured on the real steady clock, as the retry wait does not depend on the fixture's clock.
    const auto started = std::chrono::steady_clock::now();
    ClientTracker::SetUserId("u");
    auto events = WaitForEvents(3);
    const auto requests = collector.Requests();
    // Events in the rejected request are not counted as received, so three events here mean one
    // failed request and one complete retry.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].status, 500);
    EXPECT_GE(std::chrono::steady_clock::now() - started, kRetryWait);
    // Stamped twice: the second bundle says the event is no longer fresh.
    for (const auto& event : events) {
        // Bundle 0 was used up by the failed attempt, so the retry carries 1, and the failure has
        // turned is_online to false.
        EXPECT_EQ(event.Context("event_context")["event_bundle_id"], 1) << event.name;
        EXPECT_EQ(event.Context("event_context")["is_online"], false) << event.name;
    }
    EXPECT_TRUE(RunUntil([&] { return StoredCount() == 0; }));
    // The waits above use the fixture's kRetryWait; this line pins the default that applies when
    // no other setting is given.
    EXPECT_EQ(TrackerEmitter::Settings{}.retryWait, std::chrono::seconds(10));
}

TEST_F(ClientTrackerTest, WithNoCollectorTheEventsWaitAndGoOutWhenItAnswers) {
    InitTracker();
    // The tracker received the collector's address at initialisation, so the collector has to come
    // back on the same port to be found again.
    const int port = collector.Port();
    collector.Stop();
    ClientTracker::SetUserId("u");
    Log("funnel");
    Flush();
    std::this_thread::sleep_for(kRetryWait);
    // Login, registration and funnel are all still there: a send that cannot connect removes
    // nothing from the store.
    EXPECT_EQ(StoredCount(), 3);
    ASSERT_EQ(collector.Start(port), port);
    WaitForEvents(3);
}

TEST_F(ClientTrackerTest, ACollectorThatAnswersTooLateCountsAsAFailure) {
    InitTracker();
    collector.SetHoldTime(std::chrono::milliseconds(3000));  // the tracker waits 2 s
    collector.InjectFault(collector::Fault::Timeout, 1);
    SettleSender();
    ClientTracker::SetUserId("u");
    auto events = WaitForEvents(2);
    // The events that count come from the retry, which is sent after the timeout and so is marked
    // as not online.
    EXPECT_EQ(events[0].Context("event_context")["is_online"], false);
    // The late answer may come before or after the retry's.
    EXPECT_TRUE(collector.WaitForRequests(2, std::chrono::seconds(5)));
    // A multiset leaves out the order, since the held request may be recorded with its 504 before
    // or after the retry's 200.
    std::multiset<int> statuses;
    for (const auto& request : collector.Requests()) statuses.insert(request.status);
    EXPECT_EQ(statuses, (std::multiset<int>{200, 504}));
}

TEST_F(ClientTrackerTest, NothingIsStoredWhileTheApplicationHasNoFocus) {
    InitTracker();
    // Gets login and registration into the store while the application still has focus, so the
    // later count of 2 is theirs alone.
    Flush();
    app->SetFocused(false);
    Log("unseen");
    Flush();
    EXPECT_EQ(StoredCount(), 2);
    app->SetFocused(true);
    Log("seen");
    Flush();
    // "unseen" is still absent after focus returns: such events are dropped, not held back for
    // later.
    EXPECT_EQ(StoredNames(), (Strings{"login", "registration", "seen"}));
}

TEST_F(ClientTrackerTest, CallsBeforeInitAreRefusedAndDropped) {
    Log("early");
    EXPECT_EQ(log.CountContaining("Tracker isn't initialized", engine::LogLevel::Error), 1);
    EXPECT_EQ(ClientTracker::GetRegistrationTime(), 0);
    EXPECT_FALSE(ClientTracker::isInitialized());
    InitTracker();
    Flush();
    // The refused event was not queued either, so a later initialisation does not bring it back.
    EXPECT_EQ(StoredNames(), (Strings{"login", "registration"}));
    EXPECT_EQ(ClientTracker::GetRegistrationTime(), NowMs());
}

TEST_F(ClientTrackerTest, AFailureInsideInitLeavesTheTrackerUninitialised) {
    { FHAnalytics::ExtendedEventStore store(data.str()); }
    sqlite3* db = nullptr;
    // The scope above creates the database file with its tables and closes it again before this
    // second connection alters it.
    ASSERT_EQ(sqlite3_open((data.path() / FHAnalytics::ExtendedEventStore::kFileName).c_str(), &db), SQLITE_OK);
    // SQLite keeps tables and indexes in one namespace. With an index now called eventsData,
    // creating the table of that name fails when the store is next opened, which makes Init fail
    // part-way.
    sqlite3_exec(db, "DROP TABLE eventsData; CREATE INDEX eventsData ON events (Priority);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ClientTracker::Init(collector.Host(), kAppId, "UnknownStore", false, false, std::nullopt, "");
    EXPECT_FALSE(ClientTracker::isInitialized());
    EXPECT_EQ(log.CountContaining("Event Store: Failed to create metadata table"), 2);
    EXPECT_EQ(log.CountContaining("Tracker: Not initialized: "), 1);
    // After a failed Init, logging is refused just as it is before any Init.
    Log("dropped");
    EXPECT_EQ(log.CountContaining("Tracker isn't initialized"), 1);
}

TEST_F(ClientTrackerTest, TheLifecycleEventsCarryTheirVersionsPrioritiesAndData) {
    InitTracker();
    Log("funnel");
    Flush();
    app->Shutdown();  // the quit
    // A later run takes the stored events.
    Restart();
    SettleSender();
    ClientTracker::SetUserId("u");
    auto events = WaitForEvents(5);
    // The order is by priority, not time: funnel was logged before logout but has the lowest
    // priority and arrives last. The second login comes from the restart.
    EXPECT_EQ(Names(events), (Strings{"login", "login", "registration", "logout", "funnel"}));
    const ReceivedEvent& logout = Find(events, "logout");
    const std::string prefix = "iglu:" + Constants::SchemaVendor() + ".vuduzuvozid/";
    EXPECT_EQ(logout.schema, prefix + "logout/jsonschema/1-0-0");
    EXPECT_EQ(Find(events, "login").schema, prefix + "login/jsonschema/1-0-1");
    EXPECT_EQ(Find(events, "registration").schema, prefix + "registration/jsonschema/1-0-1");
    EXPECT_EQ(logout.data["timeout"], false);
    // The quit's logout records when the last ordinary event happened. dtm travels as a string of
    // milliseconds, so it is parsed before the comparison with the number.
    EXPECT_EQ(logout.data["last_event_time"], std::stoll(Find(events, "funnel").payload["dtm"].get<std::string>()));
    EXPECT_EQ(logout.contexts.size(), 1u);
}

TEST_F(ClientTrackerTest, AStayInTheBackgroundEndsTheSessionOnlyAfterFiveMinutes) {
    InitTracker();
    Flush();
    // Copies the session by value, because the id is still needed for comparison after a new
    // session has begun.
    const auto first = *ClientTracker::session();
    app->SetFocused(false);
    // 299 s and 301 s stand on either side of the 300 s limit; the first stay must leave session
    // and store unchanged.
    clock->Advance(299);
    app->SetFocused(true);
    Flush();
    EXPECT_EQ(ClientTracker::session()->sessionId, first.sessionId);
    EXPECT_EQ(StoredNames(), (Strings{"login", "registration"}));

    const int64_t departure = NowMs();
    app->SetFocused(false);
    clock->Advance(301);
    app->SetFocused(true);
    SettleSender();
    EXPECT_EQ(StoredNames(), (Strings{"login", "login", "registration", "logout"}));
    EXPECT_EQ(ClientTracker::session()->sessionIndex, 2);
    EXPECT_EQ(ClientTracker::session()->previousSessionId, first.sessionId);
    ClientTracker::SetUserId("u");
    auto events = WaitForEvents(4);
    const ReceivedEvent& logout = Find(events, "logout");
    // The logout is dated to the moment the limit ran out, 300,000 ms after the departure, and not
    // to the return one second later.
    EXPECT_EQ(logout.payload["dtm"], std::to_string(departure + 300 * 1000));
    EXPECT_EQ(logout.data["timeout"], true);
    // Although logged on return, the logout still belongs to the session it closes; the login that
    // follows carries index 2 and names this id as previous.
    EXPECT_EQ(logout.Context("event_context")["session_id"], first.sessionId);
    // Both logins have the same priority and the older goes first, so nth = 1 picks the one that
    // opened the second session.
    const ReceivedEvent& login = Find(events, "login", 1);
    EXPECT_EQ(login.Context("event_context")["event_session_index"], 2);
    EXPECT_EQ(login.data["previous_session_id"], first.sessionId);
}

TEST_F(ClientTrackerTest, ALongPauseBetweenEventsEndsTheSessionFromTheWorker) {
    InitTracker();
    Log("first");
    Flush();
    // Twenty hours pass with no change of focus, so only the gap between events can end the
    // session here.
    clock->Advance(72000);
    Log("second");
    // The worker's check logs "logout" and "login" while events are being prepared.
    Flush();
    EXPECT_EQ(StoredNames(), (Strings{"login", "login", "registration", "logout", "first", "second"}));
    EXPECT_EQ(ClientTracker::session()->sessionIndex, 2);
    // Another event right after the change must not open a third session: the gap is now measured
    // from recent activity.
    Log("third");
    Flush();
    EXPECT_EQ(ClientTracker::session()->sessionIndex, 2);
}

TEST_F(ClientTrackerTest, AnUnreadableSessionFileStartsTheInstallAgain) {
    InitTracker();
    // Raises the session index to 2 first, so that the fall back to 1 after the damaged file can
    // be seen.
    Restart();
    EXPECT_EQ(ClientTracker::session()->sessionIndex, 2);
    Flush();
    std::ofstream(data.path() / FHAnalytics::TrackerSession::kFileName, std::ios::trunc) << "{broken";
    Restart();
    EXPECT_EQ(ClientTracker::session()->sessionIndex, 1);
    EXPECT_EQ(log.CountContaining("cannot be read"), 1);
    Flush();
    int registrations = 0;
    for (const auto& name : StoredNames()) registrations += name == "registration";
    // Only the session file was damaged. The event store keeps the first registration, and the
    // fresh install adds a second beside it.
    EXPECT_EQ(registrations, 2);
}

TEST_F(ClientTrackerTest, ManyThreadsLogAtOnceAndEveryEventGetsItsOwnIndex) {
    InitTracker();
    // Setting the id before the threads start lets the sender work while they are still logging.
    ClientTracker::SetUserId("u");
    constexpr int kThreads = 6, kEach = 30;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Every third event gets priority 100, ten per thread, so arrival order differs from
            // index order.
            for (int i = 0; i < kEach; ++i) Log("burst", {{"thread", t}, {"i", i}}, i % 3 == 0 ? 100 : 0);
        });
    for (auto& thread : threads) thread.join();
    auto events = WaitForEvents(2 + kThreads * kEach);
    std::set<int> indexes;
    for (const auto& event : events) indexes.insert(event.Context("event_context")["event_index"].get<int>());
    EXPECT_EQ(indexes.size(), events.size());
    // With 2 + 6 * 30 = 182 events, 182 distinct indexes and a highest of 181 together show that
    // none was repeated or skipped.
    EXPECT_EQ(*indexes.rbegin(), static_cast<int>(events.size()) - 1);
}

TEST_F(ClientTrackerTest, QuittingLogsOutAndStopsTheTracker) {
    InitTracker();
    Flush();
    app->Shutdown();
    EXPECT_EQ(StoredNames(), (Strings{"login", "registration", "logout"}));
    Log("after");
    Flush();
    // The quit has already stopped the tracker, so the late event leaves the count at login,
    // registration and logout.
    EXPECT_EQ(StoredNames().size(), 3u);
}

TEST_F(ClientTrackerTest, TheLoggingSettingsSwitchTheTrackersLog) {
    // Level 3 lets through both errors and the per-event "tracked" line, level 1 only errors, and
    // with logging disabled the level makes no difference.
    struct Case {
        bool enabled;
        int32_t level;
        int errors, tracked;
    } cases[] = {{true, 3, 1, 1}, {true, 1, 1, 0}, {false, 3, 0, 0}};
    InitTracker();
    Flush();
    for (const Case& c : cases) {
        KGameSettings::SetGametunerLoggingEnabled(c.enabled);
        KGameSettings::SetGametunerLoggingLevel(c.level);
        EXPECT_EQ(KGameSettings::GametunerLoggingEnabled(), c.enabled);
        EXPECT_EQ(KGameSettings::GametunerLoggingLevel(), c.level);
        log.Clear();
        Log("funnel");
        ClientTracker::OnSessionEndEvent(false, 0, 0);
        // Leaves the tracker uninitialised, so the next Log is refused and produces the error
        // being counted. Restart at the end of the loop brings it back for the next case.
        ClientTracker::ResetForTests();
        Log("dropped");
        EXPECT_EQ(log.CountContaining("Tracker: tracked funnel"), c.tracked) << c.enabled << c.level;
        EXPECT_EQ(log.CountContaining("Tracker isn't initialized"), c.errors) << c.enabled << c.level;
        Restart();
    }
}

TEST_F(ClientTrackerTest, AListenerHearsEachSessionStartOnTheMainThread) {
    std::vector<std::pair<std::string, int32_t>> heard;
    // Registered before initialisation, because the first session begins there and its start would
    // otherwise go unheard.
    ClientTracker::SetOnSessionStartEvent([&](const std::string& id, int32_t index, const std::string&) {
        EXPECT_TRUE(engine::MainThread::IsMainThread());
        heard.emplace_back(id, index);
    });
    InitTracker();
    Flush();
    // The callback is delivered on the main thread, so a frame has to run before it can be
    // observed.
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, ClientTracker::session()->sessionId);
    EXPECT_EQ(heard[0].second, 1);
}

TEST_F(ClientTrackerTest, ThePipelineStartsTheTrackerAfterConsentAtTheCollectorTheDesktopFileNames) {
    // The endpoint file must exist before the pipeline starts, as it is what points the tracker at
    // the local collector.
    std::ofstream(data.path() / FHAnalytics::SnowPlowAnalyticsManager::kDesktopSettingsFile)
        << R"({"collectorEndpoint": "http://)" << collector.Host() << R"("})";
    KPlayerPrefs::SetPrivacyPolicyAccepted(false);
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    pipeline->Init(false);
    // Logged before consent, this event waits in the pipeline's queue; it shows up later as the
    // funnel event among those received.
    pipeline->LogEvent(FHAnalytics::EvFunnel("a", "step", "FTUE"));
    Frames(70);
    // Seventy frames without consent must not start the tracker.
    EXPECT_FALSE(ClientTracker::isInitialized());
    KPlayerPrefs::SetPrivacyPolicyAccepted(true);
    // No backend here: the unique id fails at once and the queue goes out a second on.
    KDBWebService::SetTransport([](const KDBWebService::Request&, KDBWebService::RequestDone done) {
        done(true, "offline");
    });
    Frames(130);
    KDBWebService::SetTransport(nullptr);
    ASSERT_TRUE(ClientTracker::isInitialized());
    ASSERT_TRUE(pipeline->initFinished());
    pipeline->LogEvent(FHAnalytics::EvUserState("g", "Login"));
    SettleSender();
    ClientTracker::SetUserId("u");
    auto events = WaitForEvents(4);
    EXPECT_EQ(Names(events), (Strings{"login", "registration", "funnel", "user_state"}));
    // The test passes no registration time; the field is filled in from the tracker, which
    // registered during this run.
    EXPECT_EQ(Find(events, "user_state").data["registration_time"], NowMs());
    // The first constructor argument becomes the "step" field, so the expected value is "a" and
    // not the second argument, which happens to read "step".
    EXPECT_EQ(events[2].data["step"], "a");
    EXPECT_EQ(events[2].schema, "iglu:" + Constants::SchemaVendor() + ".vuduzuvozid/funnel/jsonschema/1-0-0");
}

}  // namespace
