#include "shell/ui/AspectRatioAdjuster.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

float AspectRatioAdjuster::ScaleFor(float aspect) const {
    if (aspect >= 0.75f && aspect <= 1.34f) return scaleRatio43OrLower;
    // In double precision, so an aspect of 2.2 held in single precision counts as above 2.2.
    double wide = aspect;
    if (wide > 2.2 || wide < 0.455) return scaleRatio2210OrHigher;
    return 1;
}

void AspectRatioAdjuster::Awake() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    float factor = ScaleFor(camera->aspect());
    if (factor != 1) transform().SetLocalScale(transform().localScale() * factor);
}
