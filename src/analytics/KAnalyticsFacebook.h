#pragma once

#include <string>

#include "analytics/KIAnalytics.h"

// The social network's app-event log: every event under its name with the value 0 and the hub's
// map as it came (the SDK converts the values), the purchase as a purchase. No state, no queue:
// what comes before the social network's SDK has started is lost.
class KAnalyticsFacebook : public KIAnalytics {
public:
    void EvIAPurchase(const AnalyticsParameters& dictionary, float value, const std::string& currency) override;
    void SetUserProperties(const AnalyticsParameters& /*dictionary*/) override {}
    void IncrementUserProperties(const std::string& /*propertyName*/, int32_t /*value*/) override {}
    void IncrementUserProperties(const std::string& /*propertyName*/, double /*value*/) override {}
    void SetUserID(const std::string& /*userID*/) override {}
    bool IsCurrentPlatformSupported() override { return true; }
    std::string GetAnalyticsName() override { return "Facebook"; }

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) override;
    void Milestone(KIAnalyticsOperation /*operation*/, const AnalyticsParameters& /*dictionary*/,
                   int32_t /*value*/) override {}
};
