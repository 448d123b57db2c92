/*
 * Turns error-level log entries into EvError records and holds back repeats of the same trace. The
 * listener copies each entry and posts it to the main thread, where OnMessage and Tick share
 * antiSpamTimer_ without a lock.
 */
#include "analytics/SnowPlowLogger.h"

#include <string>
#include <utility>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

void SnowPlowLogger::OnEnable() {
    if (listener_) return;
    engine::Handle<SnowPlowLogger> self = handle<SnowPlowLogger>();
    listener_ = engine::Log::AddListener([self](const engine::LogMessage& entry) {
        if (entry.level < engine::LogLevel::Error) return;
        // Errors come from any thread; the pipeline lives on the main one.
        engine::MainThread::Post([self, exception = entry.exception, text = std::string(entry.message),
                                  trace = std::string(entry.trace)]() mutable {
            // The component may be gone by the time the posted call runs; the handle then gives
            // null and the entry is dropped.
            if (SnowPlowLogger* logger = self.get()) logger->OnMessage(exception, std::move(text), std::move(trace));
        });
    });
}

void SnowPlowLogger::OnDisable() {
    if (listener_) engine::Log::RemoveSink(listener_);
    listener_ = 0;
}

void SnowPlowLogger::Start() { StartCoroutine(Tick()); }

void SnowPlowLogger::OnMessage(bool exception, std::string message, std::string trace) {
    // An error while reporting must not report itself again.
    if (reporting_ || !enabled()) return;
    const std::string key = trace.substr(0, kKeyLength);
    auto [timer, fresh] = antiSpamTimer_.try_emplace(key, cdTimer);
    // A repeat restarts the countdown, so an error that keeps coming stays silenced. Entries with
    // an empty trace share one key.
    timer->second = cdTimer;
    if (!fresh) return;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    reporting_ = true;
    pipeline->LogEvent(FHAnalytics::EvError(exception ? "Exception" : "Error", std::move(message), std::move(trace)));
    ++reported;
    reporting_ = false;
}

engine::Routine SnowPlowLogger::Tick() {
    co_await engine::WaitForSeconds(tickValue);
    for (;;) {
        keys_.clear();
        // The keys are copied first because erasing an entry would invalidate the iterator of a
        // loop over the map itself.
        for (const auto& [key, timer] : antiSpamTimer_) keys_.push_back(key);
        for (const std::string& key : keys_) {
            auto found = antiSpamTimer_.find(key);
            if (found == antiSpamTimer_.end()) continue;
            // With cdTimer at 2, a key goes to 1, then 0, and is erased on the third tick, so it
            // lasts between two and three seconds.
            if (found->second <= 0)
                antiSpamTimer_.erase(found);
            else
                found->second -= tickValue;
        }
        co_await engine::WaitForSeconds(tickValue);
    }
}
