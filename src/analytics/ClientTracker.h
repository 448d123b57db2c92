#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/ExtendedEventStore.h"
#include "analytics/TrackerEmitter.h"
#include "analytics/TrackerPayload.h"
#include "analytics/TrackerSession.h"
#include "engine/JsonRecord.h"
#include "foundation/ITimeProvider.h"

namespace FHAnalytics {

// The pipeline's way to the maker's collector. Every event becomes a self-describing event under
// the maker's schema address with the event context (and, when asked, the device context); it
// is prepared on a worker, kept in the event store and sent in batches by the sender's threads.
// The tracker reports the session's life as "registration", "login" and "logout", follows the
// application's focus and keeps the player's user id.
//
// Init, SetUserId, SetFocus and the pipeline's LogEvent calls come from the main thread; LogEvent
// may also be called from the worker that checks the session after an event.
class ClientTracker {
public:
    enum class ContextName { DEVICE_CONTEXT = 0 };

    static constexpr const char* kTrackerNamespace = "marble-tracker";
    static constexpr const char* kTrackerVersion = "marble-cpp-1.0.0";

    // `endpointUrl` is the collector's host (and port); `userID` absent keeps the cached id;
    // `apiKey` is accepted and not used. Once per process; a failure leaves the tracker
    // uninitialised, and every later call says so in the log and drops its event.
    static void Init(const std::string& endpointUrl, const std::string& analyticsAppID, const std::string& store,
                     bool isSandboxEnabled, bool useHttps, const std::optional<std::string>& userID,
                     const std::string& apiKey);
    static bool isInitialized();

    // `parameters` is a JSON object, or null for none. Null members are left out; a member that
    // is itself an object goes as a list of {"key", "value"} pairs.
    static void LogEvent(const std::string& eventName, const std::string& schemaVersion,
                         const engine::Json& parameters, int32_t priority,
                         const std::optional<std::vector<ContextName>>& contexts);
    // The full form: ready contexts, the event time in milliseconds since 1970 (0: now) and the
    // session time in seconds (0: computed).
    static void LogEvent(const std::string& eventName, const std::string& schemaVersion,
                         const engine::Json& parameters, const std::vector<engine::Json>& context,
                         int32_t priority, int64_t eventTime, float sessionTime);

    static void SetUserId(const std::string& userId);
    // Milliseconds since 1970 of the install's first session; 0 when unknown or before Init.
    static int64_t GetRegistrationTime();

    static void StartEventTracking();
    static void StopEventTracking();
    static void SetFocus(bool focus);

    // The lifecycle events.
    static void TriggerRegistration();
    static void SaveRegistrationTime(ExtendedEventStore& extendedStore);
    static void OnSessionStartEvent();
    static void OnSessionEndEvent(const TrackerSession::Expiry& eventData);
    static void OnSessionEndEvent(bool isTimeout, int64_t eventTimestamp, float sessionTime);
    static void OnSessionEndOnQuit();

    // An optional listener of session starts (session id, index, previous id), called on the
    // main thread after "login".
    static void SetOnSessionStartEvent(std::function<void(const std::string&, int32_t, const std::string&)> listener);

    static std::vector<engine::Json> GetContexts(const std::vector<ContextName>& contextNames);
    static engine::Json GetDeviceContext();
    static engine::Json GetEventContext(const TrackerSession::Snapshot& sessionData, const std::string& lastEventName,
                                        int32_t eventIndex, float sessionTime);
    // The data of a self-describing event made from the parameters.
    static engine::Json EventData(const engine::Json& parameters);

    // Waits until every event logged so far is in the store (the quit waits so too). False on
    // time-out or before Init.
    static bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Flush, and then until the sender waits for a new event or a user id (tests).
    static bool WaitUntilSenderIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The store and the session of the running tracker; null before Init.
    static std::shared_ptr<ExtendedEventStore> eventStore();
    static std::optional<TrackerSession::Snapshot> session();

    // The clock of the next Init (the device's when none); tests give a manual one.
    static void SetClock(std::shared_ptr<ITimeProvider> clock);
    // The sender's waits and time-out for the next Init (the built-in ones when none).
    static void SetEmitterTimings(std::optional<TrackerEmitter::Settings> timings);
    // Stops and forgets the tracker, its store and its session (tests).
    static void ResetForTests();

    // The running tracker's fields, kept together so workers hold them as long as they need them.
    struct State;

private:
    static std::shared_ptr<State> Current();
    static void Track(const std::shared_ptr<State>& state, const std::string& eventName,
                      const std::string& schemaVersion, const engine::Json& parameters,
                      const std::vector<engine::Json>& context, int32_t priority, int64_t eventTime,
                      float sessionTime);
    static void Prepare(const std::shared_ptr<State>& state, TrackerPayload::Event event, int32_t priority);
    static void AfterEvent(const std::shared_ptr<State>& state);
    static void EndSession(const std::shared_ptr<State>& state, bool isTimeout, int64_t eventTimestamp,
                           float sessionTime);
    static void StartSession(const std::shared_ptr<State>& state);
    static void Login(const std::shared_ptr<State>& state);
    static engine::Json EventContextOf(const State& state, const TrackerSession::Snapshot& sessionData,
                                       const std::string& lastEventName, int32_t eventIndex, float sessionTime);
};

}  // namespace FHAnalytics
