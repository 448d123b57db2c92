/*
 * Adds test controls for the colour race: two buttons move the marble count by a fixed step and a
 * text field sets the win streak. Each looks up the current race at the moment it is used and does
 * nothing when there is none.
 */
#include "liveops/colorchase/ColorChaseDebugMenu.h"

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/TypeLoaderExtensions.h"
#include "liveops/colorchase/ColorChase.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<ColorChaseDebugMenu, IDebugMenu>();

std::optional<int32_t> Number(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one number: "12" passes, while "12a", an empty text or a value
    // outside the int32_t range gives nullopt, and the win streak is then left alone.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Register(int32_t amount) {
    if (ColorChase* race = ColorChase::Current()) race->TestRegisterMarbles(amount);
}

}  // namespace

DebugItemList ColorChaseDebugMenu::CreateItems() {
    (void)registered;
    const std::vector<std::string> scenes{"ScenePlay", "SceneMap", "SceneGame", "HomescreenScene"};
    // The labels say 200; twenty is what a press has always added.
    return {
        std::make_shared<DebugButtonData>("Add 200 Color Chase marbles", [] { Register(20); }, std::nullopt, scenes),
        std::make_shared<DebugButtonData>("Remove 200 Color Chase marbles", [] { Register(-20); }, std::nullopt, scenes),
        std::make_shared<DebugInputData>(
            "Win Streak Color Chase",
            [](const std::string& text) {
                ColorChase* race = ColorChase::Current();
                if (auto n = Number(text); n && race) race->TestWinStreak(*n);
            },
            std::nullopt, std::vector<std::string>{"ScenePlay"}),
    };
}
