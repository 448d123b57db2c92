#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "colorsort/ColorSortLevel.h"

namespace ColorSort {

// What the game hands the host when its scene starts: the boost effects, which the host calls
// once it has charged the player.
struct InnerConfig {
    std::function<void()> ActivateVial;
    std::function<void()> ActivateExtraMoves;
    std::function<void()> ActivateUndo;
};

// Everything of the host that reaches the puzzle. Unset callbacks are skipped; unset boost
// callbacks apply the boost at once, free.
struct Config {
    // The host's index of the level; the game does not read it.
    int32_t CurrentLevel = 0;
    // Unset: the default level.
    std::optional<ColorSortLevel> Lvl;
    std::function<void()> OnFailLevel;
    std::function<void()> OnWinLevel;
    // Unset hides the settings button.
    std::function<void()> OnSettings;
    std::function<void()> OnActivateVial;
    std::function<void()> OnActivateExtraMoves;
    std::function<void()> OnActivateUndo;
    // Taps on bottles are ignored while it returns true.
    std::function<bool()> ExternalBlocker;
    std::function<void()> OnRaiseBottle;
    std::function<void()> OnPour;
    std::function<void()> OnMove;
    std::function<void()> OnMove2;
    std::function<void()> OnBottleCompleted;
    // Shared by every copy of this record, so the host's copy sees what the scene fills in.
    std::shared_ptr<ColorSort::InnerConfig> InnerConfig = std::make_shared<ColorSort::InnerConfig>();
};

}  // namespace ColorSort
