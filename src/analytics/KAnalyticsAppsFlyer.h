#pragma once

#include <string>
#include <string_view>

#include "analytics/KIAnalytics.h"
#include "platform/Attribution.h"

// The attribution service's sink: a chosen part of the hub's events, the attribution
// milestones and the purchase revenue go to the attribution SDK; everything else does nothing.
// The milestone counters send through TrackEvent too, with or without the sink in the hub.
class KAnalyticsAppsFlyer : public KIAnalytics {
public:
    // The install's conversion data have arrived; the hub's install and start reports wait for it.
    static inline bool isInitCompleted = false;

    // Sends the event unless its name is excluded; an absent map goes as an empty one.
    static void TrackEvent(const std::string& name, const AnalyticsParameters* dictionary);
    static void TrackEvent(const std::string& name, const AnalyticsParameters& dictionary) {
        TrackEvent(name, &dictionary);
    }
    // The name matches one of the exclusion patterns (milestones kept from the service).
    static bool IsTrackingException(std::string_view name);
    // Every entry in order, its value as text; nothing for an absent map.
    static platform::AttributionValues GetDictString(const AnalyticsParameters* dictObj);

    // The revenue event "af_purchase", never excluded; a failure drops it. `signiture` and
    // `purchaseData` are not used.
    void AFInAppPurchase(double af_revenue, const std::string& af_content_type,
                         const std::string& af_content_id, const std::string& af_currency,
                         const std::string& af_order_id, const std::string& signiture = "",
                         const std::string& purchaseData = "");

    void EvIAPurchase(const AnalyticsParameters& dictionary, float value,
                      const std::string& currency) override;
    void SetUserProperties(const AnalyticsParameters&) override {}
    void IncrementUserProperties(const std::string&, int32_t) override {}
    void IncrementUserProperties(const std::string&, double) override {}
    void SetUserID(const std::string&) override {}
    bool IsCurrentPlatformSupported() override { return true; }
    std::string GetAnalyticsName() override { return "AppsFlyer"; }

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) override;
    void Milestone(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary,
                   int32_t value) override;
};
