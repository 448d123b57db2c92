#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Task.h"

namespace platform {

// One named parameter of a mobile-analytics event: a text or a floating-point number.
struct MobileAnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    bool operator==(const MobileAnalyticsParameter&) const = default;
};
using MobileAnalyticsParameters = std::vector<MobileAnalyticsParameter>;

// The mobile backend's analytics SDK. Nothing it returns is inspected, except the instance id.
class IMobileAnalytics {
public:
    virtual ~IMobileAnalytics() = default;
    virtual void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // The app instance id of this install; faults when the SDK cannot give one.
    virtual engine::Task<std::string> GetAnalyticsInstanceId() = 0;
};

// The desktop has no mobile backend: each call is one line in the game's log. The instance id is
// made once and kept in the data folder, so it is the same on every run of an install.
class DesktopMobileAnalytics : public IMobileAnalytics {
public:
    static constexpr const char* kPrefix = "Mobile analytics: ";
    static constexpr const char* kInstanceIdFile = "mobile_analytics_instance_id";

    void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    engine::Task<std::string> GetAnalyticsInstanceId() override;

    // {"name": "text", "value": 0.25}
    static std::string Describe(const MobileAnalyticsParameters& parameters);
};


IMobileAnalytics& MobileAnalytics();
// Replaces the SDK (nullptr puts the desktop default back).
void InstallMobileAnalytics(std::unique_ptr<IMobileAnalytics> service);

}  // namespace platform
