#pragma once

#include <cstdint>
#include <string>

#include "gameplay/specials/boosters/PreLevelBoosterType.h"

// Grants of pre-level boosters from outside the toggles (rewards, lucky streaks).
class BoostersUtil {
public:
    // `amount` activations of `bt` for level `numberOfLevel`, each free at the level start; the
    // owned count changes as the player state's update says (not at all for an advertisement).
    static void AddPreLevelBooster(PreLevelBoosterType bt, int32_t numberOfLevel, const std::string& log,
                                   int32_t amount, bool adBooster, int32_t luckyStreakVersion);
};
