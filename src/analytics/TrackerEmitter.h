#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/ExtendedEventStore.h"
#include "engine/JsonRecord.h"
#include "foundation/ITimeProvider.h"

namespace FHAnalytics {

// The main tracker's sender. Two threads of its own share one lock: one moves the payloads
// handed in into the event store, the other sends stored events to the collector in POSTed
// batches, highest priority first, and deletes what the collector took. Events without a user id
// wait in the store until one is known.
class TrackerEmitter {
public:
    struct Settings {
        std::string collectorUrl;  // scheme, host and the protocol's POST path
        int sendLimit = 100;
        size_t byteLimitPost = 52000;
        std::chrono::milliseconds retryWait{10000};   // after a round in which every request failed
        std::chrono::milliseconds userIdWait{50000};  // while no stored event has a user id
        double requestTimeoutSeconds = 10;
    };

    // Bytes counted for every event of a request beyond its own, and for the request itself.
    static constexpr size_t kEventOverhead = 22;
    static constexpr size_t kRequestOverhead = 88;

    TrackerEmitter(Settings settings, std::shared_ptr<ExtendedEventStore> store,
                   std::shared_ptr<ITimeProvider> clock);
    // Stores what was handed in, then stops both threads (a request under way ends first).
    ~TrackerEmitter();
    TrackerEmitter(const TrackerEmitter&) = delete;
    TrackerEmitter& operator=(const TrackerEmitter&) = delete;

    // A payload on its way: counted from the moment its preparation starts, so Flush waits for it.
    void BeginPreparing();
    void EndPreparing();
    // `createdAt` (UTC ticks) orders events of one priority, so events prepared side by side keep
    // the order they were logged in.
    void Add(engine::Json payload, int32_t priority, int64_t createdAt);
    // Strictly rising UTC ticks from the moment of the call.
    static int64_t NextCreatedAt();

    // Sending on and off; storing goes on either way.
    void Start();
    void Stop();
    bool sending() const;
    // Wakes a sender that waits for a user id.
    void UserIdChanged();
    // Waits until every payload in preparation or handed in is in the store. False on time-out.
    bool Flush(std::chrono::milliseconds timeout);
    // Flush, and then until the sender has done what it can and waits for a new event or a user
    // id, so that what is stored leaves in one round once the user id comes. False on time-out.
    bool WaitUntilSenderIdle(std::chrono::milliseconds timeout);

    const Settings& settings() const { return settings_; }

    // The batches a round would send, as index lists into `payloads`: at most the byte limit a
    // request, each event its UTF-8 length plus kEventOverhead, each request kRequestOverhead
    // more; an event over the limit alone.
    static std::vector<std::vector<size_t>> SplitIntoRequests(const std::vector<engine::Json>& payloads,
                                                              size_t byteLimit);

private:
    enum class Round { Empty, Sent, NoUserId, AllFailed };
    enum class SenderWait { None, ForWork, ForUserId };

    void StoreLoop();
    void SendLoop();
    Round SendRound();
    bool Post(std::vector<engine::Json> payloads);
    // Waits `wait` unless stopping, sending stops, or (when asked) a user id arrives.
    void Pause(std::chrono::milliseconds wait, bool untilUserId);
    int64_t NowMs() const;

    const Settings settings_;
    const std::shared_ptr<ExtendedEventStore> store_;
    const std::shared_ptr<ITimeProvider> clock_;

    mutable std::mutex mutex_;
    std::condition_variable pulse_;
    struct Pending {
        engine::Json payload;
        int32_t priority;
        int64_t createdAt;
    };
    std::deque<Pending> incoming_;
    int preparing_ = 0;
    bool storing_ = false;
    bool sending_ = false;
    bool work_ = true;  // there may be stored events to send
    bool userIdChanged_ = false;
    bool stopping_ = false;
    SenderWait senderWait_ = SenderWait::None;
    std::thread storeThread_;
    std::thread sendThread_;
};

}  // namespace FHAnalytics
