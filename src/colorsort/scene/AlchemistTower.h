#pragma once

#include <cstdint>
#include <functional>

#include "foundation/messages/AlchemistSceneLoaded.h"

// The event scene's tower of bottles, one per configured level, built from the message's three
// templates: the base for the first level, a middle bottle for each level between, the top
// bottle for the last. With one level the top still stands, for no level, and stays empty.
class AlchemistTower {
public:
    // Appends the bottles to `message.bottles`, lowest first; `startFill(k)` is level k's fill.
    static void Build(const CustomEventSystem::AlchemistSceneLoaded& message, int32_t levelCount,
                      const std::function<float(int32_t)>& startFill);
};
