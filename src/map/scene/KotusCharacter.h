#pragma once

#include "engine/Component.h"

// Sits on the flying owl; its flights' animation events call these.
class KotusCharacter : public engine::Component {
public:
    // The end of a flight ("VaduFlyDown"): the owl goes and the blocker over the map closes.
    void VaduLerpFinished();
    void Awake() override;
};
