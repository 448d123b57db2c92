#pragma once

#include "engine/Component.h"

// Shrinks its object on screens of unusual shape: tablets near 4:3 or square, and very long
// screens in either orientation, as the main camera's aspect tells when the object is created.
class AspectRatioAdjuster : public engine::Component {
public:
    float scaleRatio43OrLower = 0.9f;
    float scaleRatio2210OrHigher = 0.9f;

    void Awake() override;
    // The factor for a width / height aspect (1 for ordinary screens).
    float ScaleFor(float aspect) const;
};
