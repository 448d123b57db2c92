#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

// The tutorial spotlight: the screen darkened but for a round spot that follows one object.
class ScreenSpotlightController : public engine::Component {
public:
    // The object the spot follows; none leaves the spot where it is.
    engine::Handle<engine::GameObject> spotPoint;
    // The spot's diameter, in the spotlight's own units.
    float currentSpotSize = 160;
    // The spot drawn over the dark screen.
    engine::Handle<engine::GameObject> spot;

    void LateUpdate() override;
};
