#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/Events.h"
#include "analytics/KIAnalytics.h"

// The engine vendor's analytics: every event as a custom event without eight of the hub's
// default parameters; the values keep their own types. No state, no queue.
class KAnalyticsEngine : public KIAnalytics {
public:
    static constexpr std::array<std::string_view, 8> propertiesToRemove = {
        "retentionDayServer", "daysPlayed", "retentionDay", "hourOfDay",
        "userCoins",          "userLevelPassed", "userLives", "sessionCount"};

    void EvIAPurchase(const AnalyticsParameters& dictionary, float value, const std::string& currency) override;
    void SetUserProperties(const AnalyticsParameters& /*dictionary*/) override {}
    void IncrementUserProperties(const std::string& /*propertyName*/, int32_t /*value*/) override {}
    void IncrementUserProperties(const std::string& /*propertyName*/, double /*value*/) override {}
    void SetUserID(const std::string& /*userID*/) override {}
    bool IsCurrentPlatformSupported() override { return true; }
    std::string GetAnalyticsName() override { return "EngineAnalytics"; }

    // One custom event; a null map goes out as none.
    static void LogEvent(Events type, const AnalyticsParameters* dictionary);
    // The map without the listed keys (whole keys only); none for none.
    static std::optional<AnalyticsParameters> RemoveExcessProperties(const AnalyticsParameters* dictionary);

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) override;
    void Milestone(KIAnalyticsOperation /*operation*/, const AnalyticsParameters& /*dictionary*/,
                   int32_t /*value*/) override {}
};
