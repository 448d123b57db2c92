#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsParameters.h"

namespace platform {

// The engine vendor's analytics service: custom events with a name and, optionally, a map whose
// values keep their own types. What it answers is not inspected.
class IEngineAnalytics {
public:
    virtual ~IEngineAnalytics() = default;
    // `parameters` is null for an event without a map.
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters* parameters) = 0;
};

// The desktop has no vendor service: each event is one line in the game's log.
class DesktopEngineAnalytics : public IEngineAnalytics {
public:
    static constexpr const char* kPrefix = "Engine analytics: ";
    void CustomEvent(const std::string& name, const AnalyticsParameters* parameters) override;
};

class FakeEngineAnalytics : public IEngineAnalytics {
public:
    struct Event {
        std::string name;
        std::optional<AnalyticsParameters> parameters;
    };
    std::vector<Event> events;

    void CustomEvent(const std::string& name, const AnalyticsParameters* parameters) override {
        events.push_back({name, parameters ? std::optional(*parameters) : std::nullopt});
    }
};

IEngineAnalytics& EngineAnalytics();
// Replaces the service (nullptr puts the desktop default back).
void InstallEngineAnalytics(std::unique_ptr<IEngineAnalytics> service);

}  // namespace platform
