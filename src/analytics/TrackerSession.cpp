/*
 * Keeps the session's ids and times in memory under a mutex and writes the ids and index to a JSON
 * file whenever a session begins. Start reads that file, or makes a new user, and goes through
 * Begin. The two time-out checks hand out an Expiry and set expiring_, which holds back further
 * ones until Renew runs Begin again. Begin, Write and Read take no lock themselves, because their
 * callers already hold the non-recursive one.
 */
#include "analytics/TrackerSession.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/TrackerLog.h"
#include "engine/Crypto.h"
#include "engine/DateTime.h"
#include "engine/JsonRecord.h"

namespace FHAnalytics {

TrackerSession::TrackerSession(std::string path, std::shared_ptr<ITimeProvider> clock, int64_t foregroundTimeoutMs,
                               int64_t backgroundTimeoutMs)
    : path_(std::move(path)),
      clock_(std::move(clock)),
      foregroundTimeoutMs_(foregroundTimeoutMs),
      backgroundTimeoutMs_(backgroundTimeoutMs) {}

int64_t TrackerSession::NowMs() const {
    return (clock_->UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond;
}

float TrackerSession::SecondsSinceStartup() const { return clock_->SecondsSinceStartup(); }

void TrackerSession::Start() {
    std::lock_guard lock(mutex_);
    if (!Read()) {
        current_ = Snapshot{};
        current_.userId = engine::Crypto::NewUuid();
    }
    Begin();
}

void TrackerSession::Renew() {
    std::lock_guard lock(mutex_);
    Begin();
    expiring_ = false;
}

// The old id has to be copied before the new one overwrites it. A stored index of 7 becomes 8; a
// fresh Snapshot becomes index 1 with an empty previous id.
void TrackerSession::Begin() {
    current_.previousSessionId = current_.sessionId;
    current_.sessionId = engine::Crypto::NewUuid();
    current_.sessionIndex += 1;
    lastAccessMs_ = NowMs();
    current_.startTime = current_.lastActivityTime = SecondsSinceStartup();
    Write();
}

float TrackerSession::NoteActivity() {
    std::lock_guard lock(mutex_);
    current_.lastActivityTime = SecondsSinceStartup();
    return current_.lastActivityTime - current_.startTime;
}

// The pause counts from the last call, session start or return from the background, and
// lastAccessMs_ moves even when nothing is returned. With the default, a gap of 71,999,999 ms
// gives none and one of 72,000,000 ms gives an expiry.
std::optional<TrackerSession::Expiry> TrackerSession::CheckForegroundTimeout() {
    std::lock_guard lock(mutex_);
    const int64_t now = NowMs();
    const bool expired = !expiring_ && now - lastAccessMs_ >= foregroundTimeoutMs_;
    lastAccessMs_ = now;
    if (!expired) return std::nullopt;
    expiring_ = true;
    return Expiry{};
}

void TrackerSession::WentToBackground() {
    std::lock_guard lock(mutex_);
    // A repeated notice must not move the start of the stay.
    if (inBackground_) return;
    inBackground_ = true;
    backgroundMs_ = NowMs();
    backgroundSeconds_ = SecondsSinceStartup();
}

std::optional<TrackerSession::Expiry> TrackerSession::CameToForeground() {
    std::lock_guard lock(mutex_);
    if (!inBackground_) return std::nullopt;
    inBackground_ = false;
    const int64_t now = NowMs();
    // Keeps the background stay from counting as a foreground pause too.
    lastAccessMs_ = now;
    if (expiring_ || now - backgroundMs_ < backgroundTimeoutMs_) return std::nullopt;
    expiring_ = true;
    const float timeout = static_cast<float>(backgroundTimeoutMs_) / 1000.0f;
    // The end is dated to the moment the time-out ran out, not to the return. Leaving at 1,000,000
    // ms and 50 s, in a session begun at 10 s, gives 1,300,000 ms and 50 + 300 - 10 = 340 s by
    // default.
    return Expiry{backgroundMs_ + backgroundTimeoutMs_, backgroundSeconds_ + timeout - current_.startTime};
}

TrackerSession::Snapshot TrackerSession::Current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

// The file is a JSON object; only this class reads it.
void TrackerSession::Write() const {
    engine::Json data{{"userId", current_.userId},
                      {"sessionId", current_.sessionId},
                      {"previousSessionId", current_.previousSessionId},
                      {"sessionIndex", current_.sessionIndex},
                      {"storageMechanism", "SQLITE"}};
    // Written beside the real file and then renamed over it, so a failed write leaves the earlier
    // file in place. The inner block closes the stream before the rename.
    const std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << engine::JsonRecord::Dump(data);
        if (!out.flush()) {
            TrackerLog::LogError("Tracker: cannot write the session file " + path_);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path_, ec);
    if (ec) TrackerLog::LogError("Tracker: cannot write the session file " + path_ + ": " + ec.message());
}

bool TrackerSession::Read() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        TrackerLog::LogDebug("Tracker: no session file at " + path_ + ", a new install");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::JsonRecord::ParseText(text.str());
    const engine::Json* json = parsed ? &*parsed : nullptr;
    auto textOf = [&](const char* key) -> std::optional<std::string> {
        if (!json || !json->contains(key) || !(*json)[key].is_string()) return std::nullopt;
        return (*json)[key].get<std::string>();
    };
    auto userId = textOf("userId");
    auto sessionId = textOf("sessionId");
    auto previous = textOf("previousSessionId");
    // The upper bound leaves room for Begin to add 1 without overflowing.
    const bool indexOk = json && json->contains("sessionIndex") && (*json)["sessionIndex"].is_number_integer() &&
                         (*json)["sessionIndex"].get<int64_t>() >= 0 &&
                         (*json)["sessionIndex"].get<int64_t>() < INT32_MAX;
    // Both session ids may be empty, as the previous one is after a first start; the user id may
    // not.
    if (!userId || userId->empty() || !sessionId || !previous || !indexOk) {
        TrackerLog::LogError("Tracker: the session file " + path_ + " cannot be read (" +
                             (parsed ? std::string("missing or wrong members") : parsed.error()) +
                             "); starting a new one");
        return false;
    }
    // Nothing in current_ changes until every check has passed.
    current_ = Snapshot{};
    current_.userId = *userId;
    current_.sessionId = *sessionId;
    current_.previousSessionId = *previous;
    current_.sessionIndex = (*json)["sessionIndex"].get<int32_t>();
    return true;
}

}  // namespace FHAnalytics
