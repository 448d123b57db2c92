#pragma once

#include "events/skins/SkinSeason.h"

namespace CustomEventSystem {

// The pass's season skins were chosen anew: seasonal decorations follow the theme.
struct SeasonUpdatedMessage {
    explicit SeasonUpdatedMessage(SkinSeason Season) : Season(Season) {}
    const SkinSeason Season;
};

}  // namespace CustomEventSystem
