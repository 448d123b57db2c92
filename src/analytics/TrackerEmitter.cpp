/*
 * Carries payloads from the caller's thread into the event store and from there to the collector.
 * Add only queues; StoreLoop writes each entry to the store and sets work_, and SendLoop answers
 * with rounds until the store is empty or sending stops. The queue and the flags are guarded by
 * mutex_, which neither thread holds during store or network calls. Both loops and the waiting
 * callers sleep on the one condition variable pulse_, so a change that can end a wait is announced
 * with notify_all; waking a single thread could pick the wrong one.
 */
#include "analytics/TrackerEmitter.h"

#include <algorithm>
#include <atomic>

#include "analytics/Constants.h"
#include "analytics/TrackerLog.h"
#include "analytics/TrackerPayload.h"
#include "engine/DateTime.h"
#include "engine/HttpClient.h"

namespace FHAnalytics {

TrackerEmitter::TrackerEmitter(Settings settings, std::shared_ptr<ExtendedEventStore> store,
                               std::shared_ptr<ITimeProvider> clock)
    : settings_(std::move(settings)), store_(std::move(store)), clock_(std::move(clock)) {
    // The threads start in the body, once the members are initialised, because both loops read
    // them at once.
    storeThread_ = std::thread([this] { StoreLoop(); });
    sendThread_ = std::thread([this] { SendLoop(); });
}

TrackerEmitter::~TrackerEmitter() {
    {
        std::lock_guard lock(mutex_);
        // StoreLoop still drains incoming_ after this, while SendLoop leaves at its next check. A
        // round already begun goes through all its requests first, so the joins can block for
        // several request time-outs.
        stopping_ = true;
    }
    pulse_.notify_all();
    storeThread_.join();
    sendThread_.join();
}

int64_t TrackerEmitter::NowMs() const {
    return (clock_->UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

void TrackerEmitter::BeginPreparing() {
    std::lock_guard lock(mutex_);
    ++preparing_;
}

// Call this after Add. If the count dropped first, Flush could see nothing in preparation and an
// empty queue, and return before the payload arrives.
void TrackerEmitter::EndPreparing() {
    {
        std::lock_guard lock(mutex_);
        --preparing_;
    }
    pulse_.notify_all();
}

int64_t TrackerEmitter::NextCreatedAt() {
    static std::atomic<int64_t> last{0};
    const int64_t now = engine::DateTime::UtcNow().Ticks();
    int64_t previous = last.load();
    int64_t next;
    do {
        // A clock that stands still or steps back still yields a larger value: with 500 handed out
        // last and now at 500 or 480, the result is 501. If another thread changes last first, the
        // failed exchange reloads previous and the maximum is taken again.
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

void TrackerEmitter::Add(engine::Json payload, int32_t priority, int64_t createdAt) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back({std::move(payload), priority, createdAt});
    }
    pulse_.notify_all();
}

void TrackerEmitter::Start() {
    {
        std::lock_guard lock(mutex_);
        sending_ = true;
        // Events may have been stored while sending was off, so the sender has to look even if
        // nothing new arrives.
        work_ = true;
    }
    pulse_.notify_all();
}

void TrackerEmitter::Stop() {
    {
        std::lock_guard lock(mutex_);
        sending_ = false;
    }
    pulse_.notify_all();
}

bool TrackerEmitter::sending() const {
    std::lock_guard lock(mutex_);
    return sending_;
}

// The new id must be in the store before this call, since SendRound reads it from there. Setting
// work_ covers a sender that sits in its idle wait instead of the user id pause.
void TrackerEmitter::UserIdChanged() {
    {
        std::lock_guard lock(mutex_);
        userIdChanged_ = true;
        work_ = true;
    }
    pulse_.notify_all();
}

bool TrackerEmitter::Flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return pulse_.wait_for(lock, timeout, [this] { return preparing_ == 0 && incoming_.empty() && !storing_; });
}

bool TrackerEmitter::WaitUntilSenderIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return pulse_.wait_for(lock, timeout, [this] {
        if (preparing_ != 0 || !incoming_.empty() || storing_) return false;
        // A sender that was notified but has not run yet still shows its old wait state, so the
        // flags that would wake it are tested as well. The pause after failed requests shows as
        // None and does not count as idle.
        switch (senderWait_) {
            case SenderWait::ForWork: return !(sending_ && work_);
            case SenderWait::ForUserId: return !userIdChanged_;
            case SenderWait::None: return false;
        }
        return false;
    });
}

void TrackerEmitter::StoreLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        pulse_.wait(lock, [this] { return stopping_ || !incoming_.empty(); });
        // An empty queue here means that stopping_ ended the wait; entries still queued are stored
        // before the thread leaves.
        if (incoming_.empty()) return;
        Pending next = std::move(incoming_.front());
        incoming_.pop_front();
        // Set under the same lock as the pop, so Flush cannot see an empty queue while this event
        // is still on its way into the store.
        storing_ = true;
        lock.unlock();
        if (!store_->AddEvent(next.payload, next.priority, next.createdAt))
            TrackerLog::LogError("Tracker: an event could not be stored and is lost");
        lock.lock();
        storing_ = false;
        work_ = true;
        pulse_.notify_all();
    }
}

void TrackerEmitter::Pause(std::chrono::milliseconds wait, bool untilUserId) {
    std::unique_lock lock(mutex_);
    senderWait_ = untilUserId ? SenderWait::ForUserId : SenderWait::None;
    pulse_.notify_all();
    // Newly stored events do not cut a pause short; the round after it picks them up.
    pulse_.wait_for(lock, wait, [&] { return stopping_ || !sending_ || (untilUserId && userIdChanged_); });
    senderWait_ = SenderWait::None;
}

void TrackerEmitter::SendLoop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            senderWait_ = SenderWait::ForWork;
            pulse_.notify_all();
            pulse_.wait(lock, [this] { return stopping_ || (sending_ && work_); });
            senderWait_ = SenderWait::None;
            if (stopping_) return;
            // Cleared before the rounds, not after them: an event stored meanwhile sets it again,
            // so the outer wait falls through even if the last round has just found the store
            // empty.
            work_ = false;
        }
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_ || !sending_) break;
            }
            const Round round = SendRound();
            if (round == Round::Empty) break;
            if (round == Round::NoUserId) {
                TrackerLog::LogDebug("Tracker: stored events wait for a user id");
                Pause(settings_.userIdWait, true);
            } else if (round == Round::AllFailed) {
                TrackerLog::LogError("Tracker: the collector took none of the events; trying again later");
                Pause(settings_.retryWait, false);
            }
        }
    }
}

TrackerEmitter::Round TrackerEmitter::SendRound() {
    {
        // A user id set from here on wakes the wait that may follow this round.
        std::lock_guard lock(mutex_);
        userIdChanged_ = false;
    }
    std::vector<ExtendedEventStore::EventRow> rows = store_->GetEvents(settings_.sendLimit);
    if (rows.empty()) return Round::Empty;
    const std::string cachedUserId = store_->GetCacheUserId();
    std::vector<ExtendedEventStore::EventRow> sendable;
    std::vector<std::string> unreadable;
    for (auto& row : rows) {
        if (!row.payload.is_object()) {
            unreadable.push_back(row.rowId);
            continue;
        }
        const engine::Json uid = row.payload.value(Constants::UID, engine::Json());
        if (!uid.is_string() || uid.get<std::string>().empty()) {
            // With no id known the row is skipped but stays stored for a later round.
            if (cachedUserId.empty()) continue;
            row.payload[Constants::UID] = cachedUserId;
        }
        sendable.push_back(std::move(row));
    }
    if (!unreadable.empty()) {
        TrackerLog::LogError("Tracker: dropping " + std::to_string(unreadable.size()) +
                             " stored events that cannot be read");
        store_->DeleteEvents(unreadable);
    }
    // Dropping unreadable rows counts as progress, because the next round can then reach rows that
    // sendLimit kept out of this one.
    if (sendable.empty()) return unreadable.empty() ? Round::NoUserId : Round::Sent;

    const int32_t bundle = store_->TakeLastTransactionId();
    std::vector<engine::Json> payloads;
    for (auto& row : sendable) {
        if (bundle >= 0 && !TrackerPayload::StampBundle(row.payload, bundle))
            TrackerLog::LogError("Tracker: event " + row.rowId + " has no event context to stamp");
        // Updated before posting, so that after a failed request StampBundle finds the earlier
        // stamp and marks the event as not online. An event that could not be stamped is sent all
        // the same.
        store_->UpdateEvent(row);
        payloads.push_back(row.payload);
    }

    bool anySucceeded = false, anyFailed = false;
    for (const auto& request : SplitIntoRequests(payloads, settings_.byteLimitPost)) {
        std::vector<engine::Json> batch;
        std::vector<std::string> ids;
        for (size_t index : request) {
            batch.push_back(payloads[index]);
            ids.push_back(sendable[index].rowId);
        }
        if (Post(std::move(batch))) {
            anySucceeded = true;
            store_->DeleteEvents(ids);
        } else {
            anyFailed = true;
        }
    }
    // One accepted request makes the round Sent, so rows of a failed one stay stored and are tried
    // again without the retry wait.
    return anyFailed && !anySucceeded ? Round::AllFailed : Round::Sent;
}

std::vector<std::vector<size_t>> TrackerEmitter::SplitIntoRequests(const std::vector<engine::Json>& payloads,
                                                                   size_t byteLimit) {
    std::vector<std::vector<size_t>> requests;
    std::vector<size_t> current;
    size_t currentBytes = 0;
    for (size_t i = 0; i < payloads.size(); ++i) {
        const size_t bytes = engine::JsonRecord::Dump(payloads[i]).size() + kEventOverhead;
        if (bytes + kRequestOverhead > byteLimit) {
            // An oversized event goes out ahead of the batch still being filled: with only event 1
            // too large among 0, 1 and 2, the result is {1}, {0, 2}.
            requests.push_back({i});
            continue;
        }
        // With a limit of 52000, events of 30000 and 21868 bytes count 30022 + 21890 + 88 = 52000
        // and share a request; one byte more would split them.
        if (!current.empty() && currentBytes + bytes + kRequestOverhead > byteLimit) {
            requests.push_back(std::move(current));
            current.clear();
            currentBytes = 0;
        }
        current.push_back(i);
        currentBytes += bytes;
    }
    if (!current.empty()) requests.push_back(std::move(current));
    return requests;
}

bool TrackerEmitter::Post(std::vector<engine::Json> payloads) {
    const std::string sentAt = std::to_string(NowMs());
    engine::Json data = engine::Json::array();
    for (auto& payload : payloads) {
        // The payloads are copies, so the sent time is not written to the store and a retry
        // carries a new one.
        payload[Constants::SENT_TIMESTAMP] = sentAt;
        data.push_back(std::move(payload));
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = settings_.collectorUrl;
    request.body =
        engine::JsonRecord::Dump(engine::Json{{Constants::SCHEMA, Constants::SCHEMA_PAYLOAD_DATA}, {Constants::DATA, data}});
    request.headers = {{"Content-Type", std::string(Constants::POST_CONTENT_TYPE) + "; charset=utf-8"}};
    request.timeoutSeconds = settings_.requestTimeoutSeconds;
    const engine::HttpResponse response = engine::HttpClient::Perform(request);
    if (response.ok()) {
        TrackerLog::LogVerbose("Tracker: the collector took " + std::to_string(data.size()) + " events");
        return true;
    }
    TrackerLog::LogError("Tracker: sending " + std::to_string(data.size()) + " events failed: " +
                         engine::HttpOutcomeName(response.outcome) +
                         (response.status ? " " + std::to_string(response.status) : std::string()) +
                         (response.error.empty() ? std::string() : " (" + response.error + ")"));
    return false;
}

}  // namespace FHAnalytics

