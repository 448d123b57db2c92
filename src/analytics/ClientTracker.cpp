/*
 * Runs the event pipeline as static functions over one shared State, which Init builds and
 * publishes and later calls fetch through Current(). Track stamps an event on the calling thread
 * with its index, previous event name, session and time; Prepare then passes it to a worker, which
 * builds the payload and gives it to the emitter. The same worker checks for a session time-out
 * and may log a logout and a login by the same path. The global mutex guards the State pointer and
 * the settings for the next Init, while the State's own mutex guards the user id and the listener.
 */
#include "analytics/ClientTracker.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "analytics/Constants.h"
#include "analytics/DeviceFacts.h"
#include "analytics/EventContext.h"
#include "analytics/TrackerLog.h"
#include "engine/App.h"
#include "engine/Crypto.h"
#include "engine/MainThread.h"
#include "engine/Paths.h"
#include "foundation/PlatformInfo.h"

namespace FHAnalytics {

namespace {

constexpr const char* kNotInitialized = "Tracker isn't initialized";
// The application id of the protocol's "aid": this build's bundle identifier.
constexpr const char* kBundleIdentifier = "invalid.marble.game";

// The device's clocks; its seconds since start-up come from a steady clock, so worker threads
// can read them.
class DeviceClock : public ITimeProvider {
public:
    engine::DateTime Now() const override { return engine::DateTime::Now(); }
    engine::DateTime UtcNow() const override { return engine::DateTime::UtcNow(); }
    float SecondsSinceStartup() const override {
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    // Zero is the moment this clock was constructed, not the start of the process, so seconds from
    // two DeviceClock objects cannot be compared.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Sent as "device_platform" in the registration and login data. It differs from DevicePlatform
// below in two names, "webgl" for "web" and "desktop" for "pc", so the two functions are not
// interchangeable.
std::string RuntimePlatform() {
    if (PlatformInfo::IsIOS()) return "ios";
    if (PlatformInfo::IsAndroid()) return "android";
    if (PlatformInfo::IsWebGLPlatform()) return "webgl";
    return "desktop";
}

// Goes into the payload source that accompanies events, not into their data.
std::string DevicePlatform() {
    if (PlatformInfo::IsAndroid()) return "android";
    if (PlatformInfo::IsIOS()) return "ios";
    if (PlatformInfo::IsWebGLPlatform()) return "web";
    return "pc";
}

}  // namespace

// Init fills the names, clock, store, emitter, session, device context and source before
// publishing the State, and they are not reassigned afterwards, so workers read them without the
// mutex. What changes later is either atomic or guarded. Workers hold the State by shared_ptr,
// which keeps the emitter and store alive until their jobs end.
struct ClientTracker::State {
    std::string storeName, appID, runtimePlatform;
    bool sandboxMode = false;
    std::shared_ptr<ITimeProvider> clock;
    std::shared_ptr<ExtendedEventStore> store;
    std::unique_ptr<TrackerEmitter> emitter;
    std::unique_ptr<TrackerSession> session;
    engine::Json deviceContext;
    TrackerPayload::Source source;
    std::atomic<bool> tracking{false};
    // Timestamp in milliseconds of the latest tracked event, 0 before the first; logout reports
    // it.
    std::atomic<int64_t> lastEventTime{0};

    std::mutex mutex;  // the user id and the listener
    std::string userId;
    std::function<void(const std::string&, int32_t, const std::string&)> onSessionStartEvent;

    engine::App* app = nullptr;
    uint64_t focusToken = 0, quitToken = 0;

    // Returns a copy made under the lock, because a worker may read the id while SetUserId
    // replaces it.
    std::string UserId() {
        std::lock_guard lock(mutex);
        return userId;
    }
    // The kept pointer is only compared until it proves to be the running App, since that App may
    // have been replaced. Clearing it makes a second call do nothing.
    void Unsubscribe() {
        if (app && engine::App::HasCurrent() && &engine::App::Current() == app) {
            app->RemoveHandler(focusToken);
            app->RemoveHandler(quitToken);
        }
        app = nullptr;
    }
};

namespace {

// Clock, timings and listener wait here for the next Init. Where both locks are needed, this mutex
// is taken before the State's; taking them the other way round elsewhere could deadlock.
struct Globals {
    std::mutex mutex;
    std::shared_ptr<ClientTracker::State> state;
    std::shared_ptr<ITimeProvider> clock;
    std::optional<TrackerEmitter::Settings> timings;
    std::function<void(const std::string&, int32_t, const std::string&)> onSessionStartEvent;
};

Globals& G() {
    static Globals globals;
    return globals;
}

}  // namespace

// Hands out a shared_ptr copy, so a caller's State stays valid even if ResetForTests drops the
// global one meanwhile.
std::shared_ptr<ClientTracker::State> ClientTracker::Current() {
    std::lock_guard lock(G().mutex);
    return G().state;
}

bool ClientTracker::isInitialized() { return Current() != nullptr; }

void ClientTracker::SetClock(std::shared_ptr<ITimeProvider> clock) {
    std::lock_guard lock(G().mutex);
    G().clock = std::move(clock);
}

void ClientTracker::SetEmitterTimings(std::optional<TrackerEmitter::Settings> timings) {
    std::lock_guard lock(G().mutex);
    G().timings = std::move(timings);
}

// Kept for the next Init and also given to a running tracker. A listener set after Init misses the
// login that Init itself tracked.
void ClientTracker::SetOnSessionStartEvent(
    std::function<void(const std::string&, int32_t, const std::string&)> listener) {
    std::lock_guard lock(G().mutex);
    G().onSessionStartEvent = listener;
    if (G().state) {
        std::lock_guard stateLock(G().state->mutex);
        G().state->onSessionStartEvent = std::move(listener);
    }
}

void ClientTracker::Init(const std::string& endpointUrl, const std::string& analyticsAppID,
                         const std::string& store, bool isSandboxEnabled, bool useHttps,
                         const std::optional<std::string>& userID, const std::string& /*apiKey*/) {
    // A repeated Init is ignored as a whole, including its userID; SetUserId is the way to change
    // the id later.
    if (isInitialized()) {
        TrackerLog::LogDebug("Tracker is already initialized");
        return;
    }
    try {
        auto state = std::make_shared<State>();
        state->runtimePlatform = RuntimePlatform();
        state->appID = analyticsAppID;
        state->storeName = store;
        state->sandboxMode = isSandboxEnabled;
        TrackerEmitter::Settings settings;
        {
            std::lock_guard lock(G().mutex);
            state->clock = G().clock ? G().clock : std::make_shared<DeviceClock>();
            if (G().timings) settings = *G().timings;
            state->onSessionStartEvent = G().onSessionStartEvent;
        }
        const std::string folder = engine::Paths::DataFolder();
        state->store = std::make_shared<ExtendedEventStore>(folder);

        // Written after the timings were copied, so a collector address inside them has no effect.
        // The endpoint must come without a scheme, because one is put in front here.
        settings.collectorUrl = std::string(useHttps ? "https://" : "http://") + endpointUrl +
                                Constants::POST_URI_SUFFIX;
        state->emitter = std::make_unique<TrackerEmitter>(settings, state->store, state->clock);
        state->session = std::make_unique<TrackerSession>(
            (std::filesystem::path(folder) / TrackerSession::kFileName).string(), state->clock);
        state->session->Start();

        // The cached id applies unless the caller passes one. A userID that is present replaces
        // it, even when its text is empty.
        state->userId = state->store->GetCacheUserId();
        if (userID) {
            state->store->UpdateUserId(*userID);
            state->userId = *userID;
        }
        // Made only when the store has none, so later runs keep the same installation id.
        if (state->store->GetInstallationId().empty())
            state->store->UpdateInstallationId(engine::Crypto::NewUuid());
        // Built once here and reused by registration and login, while GetDeviceContext builds a
        // new one on each call.
        state->deviceContext = DeviceFacts::OfThisDevice(*state->clock).ToContext().Build();
        state->source = {DevicePlatform(), kBundleIdentifier, kTrackerNamespace, kTrackerVersion};
        // Must be true before the first lifecycle event, because Track drops events while tracking
        // is off.
        state->tracking = true;
        state->emitter->Start();
        {
            std::lock_guard lock(G().mutex);
            // Published before the calls below, which fetch the State through Current() and would
            // otherwise only log an error.
            G().state = state;
        }
        // Index 1 is the install's first session. Registration is tracked before login, so it
        // takes the earlier event index.
        if (state->session->Current().sessionIndex == 1) {
            TriggerRegistration();
            SaveRegistrationTime(*state->store);
        }
        OnSessionStartEvent();
        if (engine::App::HasCurrent()) {
            state->app = &engine::App::Current();
            // The handlers capture no State; they look up the current one when the App calls them.
            state->focusToken = state->app->AddFocusHandler([](bool focus) { SetFocus(focus); });
            state->quitToken = state->app->AddQuitHandler([] { OnSessionEndOnQuit(); });
        }
        TrackerLog::LogDebug("Tracker initialized");
    } catch (const std::exception& e) {
        {
            std::lock_guard lock(G().mutex);
            // An exception can also come after the State was published, so it is withdrawn here
            // and isInitialized() reports false again.
            G().state = nullptr;
        }
        TrackerLog::LogError(std::string("Tracker: Not initialized: ") + e.what());
    }
}

void ClientTracker::LogEvent(const std::string& eventName, const std::string& schemaVersion,
                             const engine::Json& parameters, int32_t priority,
                             const std::optional<std::vector<ContextName>>& contexts) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    // Absent contexts become an empty list. The two zeros ask Track for the current time and the
    // computed session time.
    Track(state, eventName, schemaVersion, parameters, contexts ? GetContexts(*contexts) : std::vector<engine::Json>{},
          priority, 0, 0);
}

void ClientTracker::LogEvent(const std::string& eventName, const std::string& schemaVersion,
                             const engine::Json& parameters, const std::vector<engine::Json>& context,
                             int32_t priority, int64_t eventTime, float sessionTime) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    Track(state, eventName, schemaVersion, parameters, context, priority, eventTime, sessionTime);
}

namespace {

// Personal members go to the collector but never into the log.
engine::Json ForTheLog(engine::Json data) {
    // Works on its own copy, so the masking does not touch the data that is sent.
    if (data.is_object())
        for (const char* personal : {"email"})
            if (data.contains(personal)) data[personal] = "(withheld)";
    return data;
}

}  // namespace

// Reshapes the top level only. For example, {"a":1,"b":null,"c":{"x":2}} becomes
// {"a":1,"c":[{"key":"x","value":2}]}. A null inside "c" would be kept as a pair, lists pass
// unchanged, and an empty object becomes an empty list. Parameters that are not an object are
// returned as they are.
engine::Json ClientTracker::EventData(const engine::Json& parameters) {
    if (!parameters.is_object()) return parameters;
    engine::Json data = engine::Json::object();
    for (const auto& [key, value] : parameters.items()) {
        if (value.is_null()) continue;
        if (value.is_object()) {
            engine::Json pairs = engine::Json::array();
            for (const auto& [innerKey, innerValue] : value.items())
                pairs.push_back(engine::Json{{"key", innerKey}, {"value", innerValue}});
            data[key] = std::move(pairs);
        } else {
            data[key] = value;
        }
    }
    return data;
}

// Everything that depends on the order of events is taken here, on the calling thread, because
// worker jobs may finish in a different order. The worker only gets the finished event.
void ClientTracker::Track(const std::shared_ptr<State>& state, const std::string& eventName,
                          const std::string& schemaVersion, const engine::Json& parameters,
                          const std::vector<engine::Json>& context, int32_t priority, int64_t eventTime,
                          float sessionTime) {
    // An event that is never stored takes no index and is nobody's previous event.
    if (!state->tracking) {
        TrackerLog::LogVerbose("Tracker: ignored " + eventName + " while tracking is stopped");
        return;
    }
    const std::string schema = Constants::EventSchema(state->appID, eventName, schemaVersion);
    const engine::Json data = parameters.is_null() ? engine::Json() : EventData(parameters);
    const float activity = state->session->NoteActivity();
    if (sessionTime == 0) sessionTime = activity;
    // Stores this event's name and returns the one before it, so each accepted event names its
    // predecessor.
    const std::string lastEventName = state->store->ExchangeLastAddedEvent(eventName);
    // A negative index from the store is raised to 0.
    const int32_t eventIndex = std::max(0, state->store->TakeEventIndex());

    TrackerPayload::Event event;
    event.selfDescribing = engine::Json{{Constants::SCHEMA, schema}, {Constants::DATA, data}};
    // The event context comes first, followed by the caller's contexts without the null ones.
    event.contexts.push_back(
        EventContextOf(*state, state->session->Current(), lastEventName, eventIndex, sessionTime));
    for (const auto& given : context)
        if (!given.is_null()) event.contexts.push_back(given);
    event.eventId = engine::Crypto::NewUuid();
    // A given time wins, which lets a logout for an expired session carry the moment of expiry
    // rather than the moment it was noticed.
    event.timestampMs = eventTime != 0 ? eventTime : state->session->NowMs();
    state->lastEventTime = event.timestampMs;
    TrackerLog::LogVerbose("Tracker: tracked " + eventName + " " + schemaVersion + " priority " +
                           std::to_string(priority) + " " +
                           (data.is_null() ? std::string("{}") : engine::JsonRecord::Dump(ForTheLog(data))));
    Prepare(state, std::move(event), priority);
}

// Counts the event as in preparation before the job is queued, so a Flush called right afterwards
// waits for it. The creation stamp is also taken here, to follow the order of calls rather than
// the order in which workers finish.
void ClientTracker::Prepare(const std::shared_ptr<State>& state, TrackerPayload::Event event, int32_t priority) {
    state->emitter->BeginPreparing();
    const int64_t createdAt = TrackerEmitter::NextCreatedAt();
    engine::WorkerPool::Submit([state, event = std::move(event), priority, createdAt] {
        // The destructor ends the count even when building or adding throws; otherwise Flush would
        // wait until its time-out. It runs after AfterEvent, so a logout and login logged there
        // are already counted before this event's count ends.
        struct Done {
            TrackerEmitter& emitter;
            ~Done() { emitter.EndPreparing(); }
        } done{*state->emitter};
        // The user id is read when the job runs, not when the event was logged, so an event logged
        // just before SetUserId can carry the new id.
        state->emitter->Add(TrackerPayload::Build(event, state->source, state->UserId()), priority, createdAt);
        AfterEvent(state);
    });
}

// Runs on the worker. Logout is tracked before the session is renewed, because Track reads the
// session current at that moment and logout has to carry the old id. Both events pass through
// Prepare and so come back here themselves.
void ClientTracker::AfterEvent(const std::shared_ptr<State>& state) {
    if (!state->session->CheckForegroundTimeout()) return;
    EndSession(state, true, 0, 0);
    StartSession(state);
}

engine::Json ClientTracker::EventContextOf(const State& state, const TrackerSession::Snapshot& sessionData,
                                           const std::string& lastEventName, int32_t eventIndex,
                                           float sessionTime) {
    // With no time given, the session's own span is used: activity at 95.5 and a start at 90 give
    // 5.5 seconds.
    if (sessionTime == 0) sessionTime = sessionData.lastActivityTime - sessionData.startTime;
    return EventContext()
        .SetEventIndex(eventIndex)
        .SetEventSessionIndex(sessionData.sessionIndex)
        .SetPreviousEventName(lastEventName)
        .SetSendboxMode(state.sandboxMode)
        .SetSessionID(sessionData.sessionId)
        .SetSessionTimePassed(sessionTime)
        .Build();
}

engine::Json ClientTracker::GetEventContext(const TrackerSession::Snapshot& sessionData,
                                            const std::string& lastEventName, int32_t eventIndex,
                                            float sessionTime) {
    auto state = Current();
    // Without a tracker an empty State serves, since the sandbox flag, false by default, is all
    // that is read from it.
    State fallback;
    return EventContextOf(state ? *state : fallback, sessionData, lastEventName, eventIndex, sessionTime);
}

engine::Json ClientTracker::GetDeviceContext() {
    auto state = Current();
    DeviceClock device;
    // The cast gives both branches one type, so the clock is bound by reference. Without a tracker
    // the temporary clock has only just started counting.
    return DeviceFacts::OfThisDevice(state ? *state->clock : static_cast<const ITimeProvider&>(device))
        .ToContext()
        .Build();
}

// Contexts follow the order of the names, and a name given twice adds its context twice.
std::vector<engine::Json> ClientTracker::GetContexts(const std::vector<ContextName>& contextNames) {
    std::vector<engine::Json> contexts;
    for (ContextName name : contextNames)
        if (name == ContextName::DEVICE_CONTEXT) contexts.push_back(GetDeviceContext());
    return contexts;
}

void ClientTracker::SetUserId(const std::string& userId) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogDebug("Tracker is not initialized");
        return;
    }
    // The store and then the field are updated before the emitter is told, so a sender woken by
    // that call finds the new id in place.
    state->store->UpdateUserId(userId);
    {
        std::lock_guard lock(state->mutex);
        state->userId = userId;
    }
    state->emitter->UserIdChanged();
}

int64_t ClientTracker::GetRegistrationTime() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return 0;
    }
    return state->store->GetRegistrationTime();
}

void ClientTracker::StartEventTracking() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    state->tracking = true;
    state->emitter->Start();
}

// Events logged while stopped are dropped, not kept for later. The flag is cleared before the
// emitter stops, so no new event is accepted meanwhile.
void ClientTracker::StopEventTracking() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    state->tracking = false;
    state->emitter->Stop();
}

void ClientTracker::SetFocus(bool focus) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    if (focus) {
        // Tracking resumes first, or the logout and login below would be dropped. The logout uses
        // the time and session length held in the expiry, and it precedes StartSession so that it
        // still belongs to the old session.
        StartEventTracking();
        if (auto expiry = state->session->CameToForeground()) {
            OnSessionEndEvent(*expiry);
            StartSession(state);
        }
    } else {
        StopEventTracking();
        state->session->WentToBackground();
    }
}

void ClientTracker::TriggerRegistration() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    Track(state, EventNames::EVENT_REGISTRATION, "1-0-1",
          engine::Json{{"store", state->storeName}, {"device_platform", state->runtimePlatform}},
          {state->deviceContext}, 100, 0, 0);
}

void ClientTracker::SaveRegistrationTime(ExtendedEventStore& extendedStore) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    // The time comes from the running tracker's session, so a clock set through SetClock applies
    // here too.
    extendedStore.SetRegistrationTime(state->session->NowMs());
}

void ClientTracker::OnSessionStartEvent() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    Login(state);
}

// May run on a worker when a session times out, so the listener is copied under the lock and
// posted to the main thread. The post captures the snapshot, so the listener gets this login's ids
// even if the session is renewed before it runs.
void ClientTracker::Login(const std::shared_ptr<State>& state) {
    const TrackerSession::Snapshot session = state->session->Current();
    engine::Json data{{"store", state->storeName}};
    // Left out when there is no earlier session, instead of being sent as empty text.
    if (!session.previousSessionId.empty()) data["previous_session_id"] = session.previousSessionId;
    data["device_platform"] = state->runtimePlatform;
    Track(state, EventNames::EVENT_LOGIN, "1-0-1", data, {state->deviceContext}, 1000, 0, 0);
    std::function<void(const std::string&, int32_t, const std::string&)> listener;
    {
        std::lock_guard lock(state->mutex);
        listener = state->onSessionStartEvent;
    }
    if (listener)
        engine::MainThread::Post([listener, session] {
            listener(session.sessionId, session.sessionIndex, session.previousSessionId);
        });
}

// Renews first, so login carries the new session's id and index. The old session's logout must
// already have been tracked.
void ClientTracker::StartSession(const std::shared_ptr<State>& state) {
    state->session->Renew();
    Login(state);
}

void ClientTracker::OnSessionEndEvent(const TrackerSession::Expiry& eventData) {
    OnSessionEndEvent(true, eventData.eventTimeMs, eventData.sessionTime);
}

void ClientTracker::OnSessionEndEvent(bool isTimeout, int64_t eventTimestamp, float sessionTime) {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    EndSession(state, isTimeout, eventTimestamp, sessionTime);
}

void ClientTracker::EndSession(const std::shared_ptr<State>& state, bool isTimeout, int64_t eventTimestamp,
                               float sessionTime) {
    // Read before Track, which overwrites it with the logout's own timestamp. With a last event at
    // 1000 and a logout at 5000, the data says 1000.
    const int64_t lastEventTime = state->lastEventTime;
    Track(state, EventNames::EVENT_LOGOUT, "1-0-0", engine::Json{{"last_event_time", lastEventTime}, {"timeout", isTimeout}},
          {}, 100, eventTimestamp, sessionTime);
}

void ClientTracker::OnSessionEndOnQuit() {
    auto state = Current();
    if (!state) {
        TrackerLog::LogError(kNotInitialized);
        return;
    }
    // Logout has to come before StopEventTracking, which would cause it to be dropped. The wait
    // below then covers its preparation too.
    EndSession(state, false, 0, 0);
    StopEventTracking();
    // What is not sent now waits in the store for the next run.
    if (!state->emitter->Flush(std::chrono::seconds(5)))
        TrackerLog::LogError("Tracker: events still being stored at quit");
    state->Unsubscribe();
}

bool ClientTracker::Flush(std::chrono::milliseconds timeout) {
    auto state = Current();
    return state && state->emitter->Flush(timeout);
}

bool ClientTracker::WaitUntilSenderIdle(std::chrono::milliseconds timeout) {
    auto state = Current();
    return state && state->emitter->WaitUntilSenderIdle(timeout);
}

std::shared_ptr<ExtendedEventStore> ClientTracker::eventStore() {
    auto state = Current();
    return state ? state->store : nullptr;
}

std::optional<TrackerSession::Snapshot> ClientTracker::session() {
    auto state = Current();
    if (!state) return std::nullopt;
    return state->session->Current();
}

void ClientTracker::ResetForTests() {
    std::shared_ptr<State> state;
    {
        std::lock_guard lock(G().mutex);
        // The State is taken out under the lock but flushed outside it, so other threads calling
        // Current() are not held up for as long as ten seconds.
        state.swap(G().state);
        G().clock = nullptr;
        G().timings.reset();
        G().onSessionStartEvent = nullptr;
    }
    if (!state) return;
    // Cleared before the wait, so jobs that notice a time-out meanwhile do not add new logout and
    // login events.
    state->tracking = false;
    state->emitter->Flush(std::chrono::seconds(10));
    state->Unsubscribe();
    // Jobs still queued hold the state; the last one lets it go.
}

}  // namespace FHAnalytics
