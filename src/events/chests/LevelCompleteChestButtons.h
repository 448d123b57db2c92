#pragma once

#include <cstdint>

#include "engine/GameObject.h"

// The running charmed and star chests on the level-complete screen, once their splash was seen:
// each button first shows the count before this level and then adds what the level brought.
class LevelCompleteChestButtons {
public:
    // `passedNewLevel`: the level was won for the first time, so the charmed chest counted it.
    static void Show(engine::GameObject& parent, bool passedNewLevel, int32_t starsGained);
    static void RegisterTemplates();
};
