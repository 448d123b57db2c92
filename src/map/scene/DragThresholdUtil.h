#pragma once

#include "engine/Component.h"

// Kept for the popup manager, which calls Set when it is made; the engine's drag threshold
// already suits the map.
class DragThresholdUtil : public engine::Component {
public:
    void Set() {}
};
