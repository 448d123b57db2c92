#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// Base of the map's buttons and icons.
class MapButtonHandler : public engine::Component {
public:
    // Moves the button under `root`, where it stays on screen, as root's first child.
    void Initialize(engine::GameObject* root);
};
