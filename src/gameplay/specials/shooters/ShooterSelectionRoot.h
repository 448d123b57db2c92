#pragma once

#include "engine/Component.h"

// The carousel's container: out of sight until the player has reached the shooters' level.
class ShooterSelectionRoot : public engine::Component {
public:
    void Start() override;
};
