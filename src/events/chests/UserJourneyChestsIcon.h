#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

// The chests' icon of the events sidebar. A new player's chests have no window, so the icon then
// shows the events title in place of the chests' times.
class UserJourneyChestsIcon : public engine::Component {
public:
    engine::Handle<engine::GameObject> eventsTitle;
    std::vector<engine::Handle<engine::GameObject>> timeLabels, hourglasses;

    void DeactivateIconsIfUserJourney();
    void SetUpTreasureChestPopup() {}
};
