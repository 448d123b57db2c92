#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsParameters.h"
#include "analytics/Events.h"
#include "analytics/KIAnalytics.h"
#include "platform/MobileAnalytics.h"

// The mobile backend's analytics. Most reports become one event with every parameter as text;
// the counted ones also carry a running per-user counter and the network's reachability. On the
// phones nothing goes out before the SDK's start-up has confirmed its dependencies: events and
// user properties wait in queues that live as long as the process. Main thread only.
class KAnalyticsFirebase : public KIAnalytics {
public:
    static constexpr size_t kMaxPropertyName = 24;
    static constexpr size_t kMaxPropertyValue = 36;

    KAnalyticsFirebase();

    void SetUserProperties(const AnalyticsParameters& dictionary) override;
    void IncrementUserProperties(const std::string& /*propertyName*/, int32_t /*value*/) override {}
    void IncrementUserProperties(const std::string& /*propertyName*/, double /*value*/) override {}
    // Straight to the service, ready or not.
    void SetUserID(const std::string& userID) override;
    bool IsCurrentPlatformSupported() override { return true; }
    std::string GetAnalyticsName() override { return "Firebase"; }

    // The start-up's signal that the SDK can be used: sends what waited, this one time.
    static void DependencyCheckCompleted();
    // One ad impression, sent at once as "ad_impression" and "custom_ad_impression".
    static void LogAdImpression(const platform::MobileAnalyticsParameters& adParameters);

    // A counted event: the map (none counts as empty) with "eventCounter" and "internetReach".
    static void LogEvent(Events eventType, const AnalyticsParameters* dictionary);
    // Sent at once when ready, else queued as it is.
    static void LogEvent(const std::string& eventType, const AnalyticsParameters* dictionary);
    static bool CheckDependencyComplete();
    static platform::MobileAnalyticsParameters GetFirebaseParameters(const AnalyticsParameters& parameters);
    static void LogHybridImpression(const platform::MobileAnalyticsParameters& adParameters);

    // Leaves out the names that are never sent (tested before the cut), cuts names and text
    // values, and skips entries without a value; two names equal after the cut keep the first
    // one's place and the later value.
    AnalyticsParameters ValidateUserProperties(const AnalyticsParameters& dictionary) const;
    const std::set<std::string, std::less<>>& PropertiesToRemove() const { return propertiesToRemove_; }

    // The first `maxUnits` 16-bit units of a UTF-8 text, never splitting a character.
    static std::string CutToUnits(const std::string& text, size_t maxUnits);

    // Forgets the class-wide queues, cache and readiness: a new process (tests).
    static void ResetForTests();

protected:
    void Event(KIAnalyticsOperation operation, const AnalyticsParameters& dictionary) override;

private:
    static void LogEventNow(const std::string& eventType, const platform::MobileAnalyticsParameters& parameters);
    static void SendQueued();

    std::set<std::string, std::less<>> propertiesToRemove_;
};
