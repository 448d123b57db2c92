#include "analytics/SnowPlowLogger.h"

#include <string>

#include "analytics/EvError.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

void SnowPlowLogger::Awake() {
    engine::Handle<SnowPlowLogger> self = handle<SnowPlowLogger>();
    sink_ = engine::Log::AddSink([self](engine::LogLevel level, std::string_view message) {
        if (level < engine::LogLevel::Error) return;
        // Errors come from any thread; the pipeline lives on the main one.
        engine::MainThread::Post([self, text = std::string(message)] {
            if (SnowPlowLogger* logger = self.get()) logger->Report(text);
        });
    });
}

void SnowPlowLogger::OnDestroy() {
    if (sink_) engine::Log::RemoveSink(sink_);
    sink_ = 0;
}

void SnowPlowLogger::Report(std::string message) {
    // An error while reporting must not report itself again.
    if (reporting_) return;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (!pipeline) return;
    reporting_ = true;
    pipeline->LogEvent(FHAnalytics::EvError(std::move(message), "SnowPlowLogger", ""));
    ++reported;
    reporting_ = false;
}
