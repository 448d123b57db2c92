#pragma once

#include "events/chests/ChestJourneyPopup.h"

// Introduces the new player's charmed and star chests together; play goes on to the next level.
class KPopupStarCharmedChestSplashUserJourney : public ChestJourneyPopup {
public:
    static void RegisterTemplate();
};
