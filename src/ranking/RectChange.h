#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// A rectangle's placement that a template applies to itself on demand.
class RectChange : public engine::Component {
public:
    bool changePos = false;
    engine::Vector3 localPos{};
    bool changeRot = false;
    // Euler angles; this engine turns rectangles about the view axis only (z).
    engine::Vector3 localRot{};
    bool changeScale = false;
    engine::Vector3 localScale{1, 1, 1};

    void Apply();
};
