#pragma once

#include <optional>

#include "events/chests/CCData.h"
#include "events/chests/SCData.h"

// Starts the new player's charmed chest and star chest together, under one splash.
class UserJourneyHelper {
public:
    // Starts both chests and queues their joint splash; false, with nothing shown, when either
    // does not start (the charmed chest stays started when only the star chest fails).
    static bool CharmedChestStarChestSplashPopup();
    // Each starts its chest once: false without data, when already started, without a reward, or
    // for a player past the last level.
    static bool ActivateCharmed(std::optional<CCData> eventData);
    static bool ActivateStar(std::optional<SCData> eventData);
};
