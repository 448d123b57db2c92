#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/CanvasScaler.h"

// Keeps a canvas scaler's reference in portrait order and matches the height on screens at least
// as wide as 9:16, the width on narrower ones.
class CanvasScalerHelper : public engine::Component {
public:
    engine::Handle<engine::CanvasScaler> _canvasScaler;
    engine::Vector2 _canvasReferenceResolutionPortrait;
    float _referenceAspectPortrait = 0;

    void Awake() override;
    // The scaler's weight for a camera aspect: 1 (height) or 0 (width).
    static float MatchFor(float cameraAspect);
};
