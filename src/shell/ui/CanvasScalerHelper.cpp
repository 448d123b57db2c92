/*
 * Turns the scaler's reference resolution to portrait, then picks which side to match from the
 * main camera's aspect. Without a main camera the scaler keeps its weight.
 */
#include "shell/ui/CanvasScalerHelper.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/Extensions.h"

float CanvasScalerHelper::MatchFor(float cameraAspect) {
    // Both sides are rounded alike, so 1080 x 1920, exactly 0.5625, compares as equal and gives 1.
    float reference = Extensions::RoundToDec(0.5625f, 2);
    return Extensions::RoundToDec(cameraAspect, 2) >= reference ? 1.f : 0.f;
}

void CanvasScalerHelper::Awake() {
    if (!_canvasScaler)
        if (auto* own = gameObject().GetComponent<engine::CanvasScaler>()) _canvasScaler = own->handle<engine::CanvasScaler>();
    engine::CanvasScaler* scaler = _canvasScaler.get();
    if (!scaler) return;
    engine::Vector2 r = scaler->referenceResolution;
    // A reference of 1920 x 1080 becomes 1080 x 1920.
    _canvasReferenceResolutionPortrait = {std::min(r.x, r.y), std::max(r.x, r.y)};
    scaler->referenceResolution = _canvasReferenceResolutionPortrait;
    _referenceAspectPortrait = Extensions::RoundToDec(0.5625f, 2);
    if (engine::Camera* camera = engine::Camera::main()) scaler->matchWidthOrHeight = MatchFor(camera->aspect());
}
