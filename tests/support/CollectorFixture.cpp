/*
 * Runs the tracker against a local collector and gives tests ways to wait for its background work.
 * Events are first stored and then sent, so a test can look at the store through StoredNames or at
 * what arrived through WaitForEvents. The tracker's state is static: a reset has to be followed by
 * Configure and then InitTracker.
 */
#include "support/CollectorFixture.h"

#include "analytics/Constants.h"
#include "analytics/TrackerLog.h"
#include "analytics/TrackerPayload.h"

namespace testsupport {

using FHAnalytics::ClientTracker;

namespace {
// Needed after every reset and before Init, so that the tracker starts on the manual clock with
// the short waits.
void Configure(const std::shared_ptr<ManualTimeProvider>& clock) {
    ClientTracker::SetClock(clock);
    FHAnalytics::TrackerEmitter::Settings timings;
    timings.retryWait = CollectorTest::kRetryWait;
    timings.requestTimeoutSeconds = 2;
    ClientTracker::SetEmitterTimings(timings);
}
}  // namespace

CollectorTest::CollectorTest() {
    ClientTracker::ResetForTests();
    FHAnalytics::TrackerLog::SetEnabled(true);
    FHAnalytics::TrackerLog::SetLevel(FHAnalytics::TrackerLog::Verbose);
    Configure(clock);
    // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor does
    // not allow that.
    EXPECT_GT(collector.Start(), 0);
}

CollectorTest::~CollectorTest() {
    ClientTracker::ResetForTests();
    FHAnalytics::TrackerLog::SetEnabled(false);
}

void CollectorTest::InitTracker(bool sandbox) {
    ClientTracker::Init(collector.Host(), kAppId, "UnknownStore", sandbox, false, std::nullopt, "");
    ASSERT_TRUE(ClientTracker::isInitialized());
}

void CollectorTest::Restart() {
    // Stores what is still pending, so the next run finds it in the data folder; an uninitialised
    // tracker has nothing to flush.
    if (ClientTracker::isInitialized()) Flush();
    ClientTracker::ResetForTests();
    Configure(clock);
    InitTracker();
}

void CollectorTest::Flush() {
    ASSERT_TRUE(ClientTracker::Flush(std::chrono::seconds(10)));
}

void CollectorTest::SettleSender() {
    ASSERT_TRUE(ClientTracker::WaitUntilSenderIdle(std::chrono::seconds(10)));
}

// On a time-out the test is marked failed but goes on with the events that did arrive, so check
// the size before indexing.
std::vector<collector::ReceivedEvent> CollectorTest::WaitForEvents(size_t count) {
    EXPECT_TRUE(collector.WaitForEvents(count, std::chrono::seconds(10)))
        << "only " << collector.Events().size() << " of " << count << " events arrived";
    return collector.Events();
}

std::vector<std::string> CollectorTest::Names(const std::vector<collector::ReceivedEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.name);
    return names;
}

std::vector<std::string> CollectorTest::StoredNames() const {
    std::vector<std::string> names;
    auto store = ClientTracker::eventStore();
    if (!store) return names;
    for (const auto& row : store->GetEvents(100000)) {
        auto envelope = FHAnalytics::TrackerPayload::DecodeJson(row.payload.value("ue_px", ""));
        const std::string schema = envelope ? (*envelope)["data"].value("schema", "") : "";
        const size_t first = schema.find('/');
        // Takes the part between the first two slashes: "a/level_start/b" gives "level_start". A
        // row that cannot be decoded has an empty schema and adds an empty name, so the list still
        // has one entry per row.
        names.push_back(schema.substr(first + 1, schema.find('/', first + 1) - first - 1));
    }
    return names;
}

// Whole milliseconds since the Unix epoch on the manual clock; 1.5 seconds past the epoch gives
// 1500.
int64_t CollectorTest::NowMs() const {
    return (clock->UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

}  // namespace testsupport
