#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/ITimeProvider.h"

namespace FHAnalytics {

// The main tracker's session: kept in a small file of the data folder and renewed at every start
// of the application, after a long foreground pause between events and after a long stay in the
// background. Safe from any thread; it never calls out while holding its lock, so whoever acts on
// a session end (a "logout" and a "login") may track events from inside that action.
class TrackerSession {
public:
    static constexpr const char* kFileName = "snowplow_session_data.dict";
    static constexpr int64_t kForegroundTimeoutMs = 72000LL * 1000;
    static constexpr int64_t kBackgroundTimeoutMs = 300LL * 1000;

    struct Snapshot {
        std::string userId;
        std::string sessionId;
        std::string previousSessionId;
        int32_t sessionIndex = 0;
        float startTime = 0;         // seconds since start-up
        float lastActivityTime = 0;  // seconds since start-up
    };

    // A session that has run out. The event time (milliseconds since 1970) and session time
    // (seconds) of its "logout"; 0 for "now" and "computed".
    struct Expiry {
        int64_t eventTimeMs = 0;
        float sessionTime = 0;
    };

    TrackerSession(std::string path, std::shared_ptr<ITimeProvider> clock,
                   int64_t foregroundTimeoutMs = kForegroundTimeoutMs,
                   int64_t backgroundTimeoutMs = kBackgroundTimeoutMs);

    // The tracker's start: reads the file (a new user id when it cannot), then starts a session.
    void Start();
    // A new session after an expiry: the previous id is the current one, the index goes up.
    void Renew();

    // Every event: the last-activity time becomes now; answers the session time.
    float NoteActivity();
    // After every tracked event: whether the foreground pause since the last event has run out.
    // Only one caller gets the expiry; the rest see none until Renew.
    std::optional<Expiry> CheckForegroundTimeout();
    void WentToBackground();
    // Back from the background: an expiry when the stay lasted the background time-out.
    std::optional<Expiry> CameToForeground();

    Snapshot Current() const;
    int64_t NowMs() const;
    float SecondsSinceStartup() const;
    const std::string& path() const { return path_; }

private:
    void Begin();  // under the lock
    void Write() const;
    bool Read();

    const std::string path_;
    const std::shared_ptr<ITimeProvider> clock_;
    const int64_t foregroundTimeoutMs_;
    const int64_t backgroundTimeoutMs_;

    mutable std::mutex mutex_;
    Snapshot current_;
    int64_t lastAccessMs_ = 0;
    int64_t backgroundMs_ = 0;
    float backgroundSeconds_ = 0;
    bool inBackground_ = false;
    bool expiring_ = false;
};

}  // namespace FHAnalytics
