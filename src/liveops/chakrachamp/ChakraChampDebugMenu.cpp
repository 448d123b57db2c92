/*
 * Builds the debug panel's two score controls for the race. Each looks the race up when used, not
 * when the menu is built, so it does nothing while there is no race.
 */
#include "liveops/chakrachamp/ChakraChampDebugMenu.h"

#include <charconv>
#include <memory>

#include "foundation/TypeLoaderExtensions.h"
#include "liveops/LiveOpsService.h"
#include "liveops/chakrachamp/ChakraChamp.h"

namespace {

// Its initialiser registers the menu during static initialisation.
const bool registered = TypeLoaderExtensions::Register<ChakraChampDebugMenu, IDebugMenu>();

ChakraChamp* Race() {
    auto* service = LiveOpsService::Instance();
    return service ? service->GetLiveOps<ChakraChamp>() : nullptr;
}

const std::vector<std::string> kScenes = {"ScenePlay", "SceneMap", "HomescreenScene"};

}  // namespace

DebugItemList ChakraChampDebugMenu::CreateItems() {
    (void)registered;
    DebugItemList items;
    items.push_back(std::make_shared<DebugInputData>(
        "Add score",
        [](const std::string& text) {
            int32_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be one number in range: "12" and "-3" pass, while "12a", an
            // empty text and 3000000000 are dropped.
            if (error != std::errc() || end != text.data() + text.size()) return;
            if (auto* race = Race()) race->SetScoreDebug(value);
        },
        std::nullopt, kScenes));
    items.push_back(std::make_shared<DebugButtonData>(
        "Reset score",
        [] {
            if (auto* race = Race()) race->ResetScore();
        },
        std::nullopt, kScenes));
    return items;
}
