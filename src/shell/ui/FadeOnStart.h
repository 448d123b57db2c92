#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"

// Fades its object's UI group to `to` at `speed` opacity a second, `delay` seconds after the
// first frame.
class FadeOnStart : public engine::Component {
public:
    float delay = 0;
    float to = 0;
    float speed = 1;
    float dir = 1;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Start() override;

private:
    engine::Routine Fade();
};
