#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"

// A glowing decoration: its group's opacity sweeps between minAlpha and maxAlpha, one sweep in
// 0.5 / frequency seconds, paced by the physics step. The group takes no touches. A drawn start
// comes from a generator seeded by the object's path: pieces differ, a visit repeats the last.
class FadeAnimation : public engine::Component {
public:
    bool random = false;
    float startOpacity = 1;
    float frequency = 1;
    float minAlpha = 0;
    float maxAlpha = 1;

    void OnEnable() override;
    void FixedUpdate() override;

    engine::CanvasGroup* group() const { return group_.get(); }

private:
    engine::Handle<engine::CanvasGroup> group_;
    bool down_ = true;
    bool pulsing_ = false;
};
