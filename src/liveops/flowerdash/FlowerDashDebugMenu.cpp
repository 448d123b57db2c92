/*
 * Builds two debug buttons that grow or reset the streak of the running race. The race is looked
 * up again at each press, so a press without a live-ops service or without a race does nothing.
 */
#include "liveops/flowerdash/FlowerDashDebugMenu.h"

#include <memory>
#include <vector>

#include "foundation/TypeLoaderExtensions.h"
#include "liveops/LiveOpsService.h"
#include "liveops/flowerdash/FlowerDash.h"

namespace {

// Set during static initialisation, so the page registers itself without a call from elsewhere.
const bool registered = TypeLoaderExtensions::Register<FlowerDashDebugMenu, IDebugMenu>();

FlowerDash* Race() {
    auto* service = LiveOpsService::Instance();
    return service ? service->GetLiveOps<FlowerDash>() : nullptr;
}

}  // namespace

DebugItemList FlowerDashDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> scenes{"ScenePlay", "SceneMap", "HomescreenScene"};
    return {
        std::make_shared<DebugButtonData>(
            "Increment current score",
            [] {
                if (FlowerDash* race = Race()) race->IncrementCurrentScore();
            },
            std::nullopt, scenes),
        std::make_shared<DebugButtonData>(
            "Reset score",
            [] {
                if (FlowerDash* race = Race()) race->ResetScore();
            },
            std::nullopt, scenes),
    };
}
