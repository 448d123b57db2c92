#pragma once

#include <string>

#include "engine/Component.h"
#include "shell/ui/KSkinEvent.h"

// Multiplies its object's scale by the skin's whole-number factor of `scaleKey`, once, when the
// component is created. A factor of -1, or a key the skin does not list, leaves the scale alone.
class KScaleComponent : public engine::Component {
public:
    KSkinEvent eventType = KSkinEvent::JewelCarnival;
    std::string scaleKey;

    void Awake() override;
};
