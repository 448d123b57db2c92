/*
 * Turns analytics calls into text and hands it to the engine's log at info level. Each override
 * supplies an operation name and its details, and Write joins them behind kPrefix; nothing is
 * stored or filtered.
 */
#include "analytics/KAnalyticsDesktopLog.h"

#include "engine/Log.h"

void KAnalyticsDesktopLog::Write(std::string_view operation, const std::string& details) {
    engine::Log::Info(std::string(kPrefix) + std::string(operation) + " " + details);
}

void KAnalyticsDesktopLog::Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) {
    Write(OperationName(operation), dictionary.ToText());
}

void KAnalyticsDesktopLog::SetUserProperties(const AnalyticsParameters& dictionary) {
    Write("SetUserProperties", dictionary.ToText());
}

void KAnalyticsDesktopLog::IncrementUserProperties(const std::string& propertyName, int32_t value) {
    Write("IncrementUserProperties", propertyName + " += " + std::to_string(value));
}

// The double goes through ValueText because std::to_string uses a fixed six decimals, as in
// 0.500000.
void KAnalyticsDesktopLog::IncrementUserProperties(const std::string& propertyName, double value) {
    Write("IncrementUserProperties", propertyName + " += " + AnalyticsParameters::ValueText(value));
}

void KAnalyticsDesktopLog::SetUserID(const std::string& userID) {
    Write("SetUserID", userID);
}
