#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sets the scale of a root canvas: a constant factor, or one that keeps a reference
// resolution's layout on any screen (matching width, height, or a blend of both).
class CanvasScaler : public Component, public ILayoutSettings {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; blended in log space in between.
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    // Canvas pixels per canvas unit on a screen of this size.
    float ComputeScale(float screenWidth, float screenHeight) const;

    ComponentKind registryKind() const override { return ComponentKind::LayoutSettings; }
    void DigestLayoutSettings(LayoutDigest& d) const override {
        d.Add(uiScaleMode);
        d.Add(scaleFactor);
        d.Add(referenceResolution);
        d.Add(screenMatchMode);
        d.Add(matchWidthOrHeight);
        d.Add(referencePixelsPerUnit);
    }
};

}  // namespace engine
