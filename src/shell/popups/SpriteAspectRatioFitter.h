#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

// Scales its sprite so that it always covers its parent's rectangle, keeping its proportions.
class SpriteAspectRatioFitter : public engine::Component {
public:
    int32_t height = 100;  // reference height
    int32_t width = 100;   // reference width
    float desiredWidthMovement = 1;
    float desiredHeightMovement = 1;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 baseScale{1, 1, 1};
    engine::Handle<engine::RectTransform> parent;
};
