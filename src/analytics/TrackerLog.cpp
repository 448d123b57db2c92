#include "analytics/TrackerLog.h"

#include <atomic>
#include <string>

#include "engine/Log.h"

namespace FHAnalytics {

namespace {
std::atomic<int> gLevel{TrackerLog::Verbose};
std::atomic<bool> gEnabled{false};

bool Writes(int level) {
    return gEnabled.load() && gLevel.load() >= level;
}
}  // namespace

void TrackerLog::SetLevel(int level) { gLevel = level; }
int TrackerLog::level() { return gLevel; }
void TrackerLog::SetEnabled(bool enabled) { gEnabled = enabled; }
bool TrackerLog::enabled() { return gEnabled; }

void TrackerLog::LogError(std::string_view message) {
    if (Writes(Error)) engine::Log::Error(message);
}
void TrackerLog::LogDebug(std::string_view message) {
    if (Writes(Debug)) engine::Log::Debug(message);
}
// The per-event lines are what a developer follows the pipeline by, so they go out at Info.
void TrackerLog::LogVerbose(std::string_view message) {
    if (Writes(Verbose)) engine::Log::Info(message);
}

}  // namespace FHAnalytics
