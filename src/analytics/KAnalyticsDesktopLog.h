#pragma once

#include <string>
#include <string_view>

#include "analytics/KIAnalytics.h"

// The desktop build's analytics service: every report is one line in the game's log
// ("Analytics EvLevelStart {...}"), so a developer sees what the mobile sinks would send.
class KAnalyticsDesktopLog : public KIAnalytics {
public:
    static constexpr std::string_view kPrefix = "Analytics ";

    void SetUserProperties(const AnalyticsParameters& dictionary) override;
    void IncrementUserProperties(const std::string& propertyName, int32_t value) override;
    void IncrementUserProperties(const std::string& propertyName, double value) override;
    void SetUserID(const std::string& userID) override;
    bool IsCurrentPlatformSupported() override { return true; }
    std::string GetAnalyticsName() override { return "DesktopLog"; }

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) override;

private:
    static void Write(std::string_view operation, const std::string& details);
};
