#include "liveops/colorchase/ColorChaseDebugMenu.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "foundation/TypeLoaderExtensions.h"
#include "liveops/colorchase/ColorChase.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<ColorChaseDebugMenu, IDebugMenu>();

// A typed whole number, or none (logged) for anything else.
std::optional<int32_t> Number(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("Color Chase debug: not a number: " + text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

DebugItemList ColorChaseDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> scenes{"SceneGame", "SceneMap", "HomescreenScene"};
    return {
        std::make_shared<DebugInputData>(
            "Add marbles",
            [](const std::string& text) {
                ColorChase* race = ColorChase::Current();
                if (auto n = Number(text); n && race) race->TestRegisterMarbles(*n);
            },
            std::nullopt, scenes),
        std::make_shared<DebugInputData>(
            "Set win streak",
            [](const std::string& text) {
                ColorChase* race = ColorChase::Current();
                if (auto n = Number(text); n && race) race->TestWinStreak(*n);
            },
            std::nullopt, scenes),
    };
}
