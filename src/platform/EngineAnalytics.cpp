/*
 * Writes each custom event as one log line and gives the game its analytics service through a
 * slot.
 */
#include "platform/EngineAnalytics.h"

#include "engine/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
std::unique_ptr<IEngineAnalytics> MakeDesktop() {
    return std::make_unique<DesktopEngineAnalytics>();
}
using Slot = ServiceSlot<IEngineAnalytics, &MakeDesktop>;
}  // namespace

void DesktopEngineAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters* parameters) {
    // The map may be null, so it is tested before use: "start" without one logs "Engine analytics:
    // custom event start without parameters".
    engine::Log::Info(std::string(kPrefix) + "custom event " + name + " " +
                      (parameters ? parameters->ToText() : std::string("without parameters")));
}

IEngineAnalytics& EngineAnalytics() {
    return Slot::Get();
}

void InstallEngineAnalytics(std::unique_ptr<IEngineAnalytics> service) {
    Slot::Install(std::move(service));
}

}  // namespace platform
