#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventInterfaces.h"

// A surface that warms up while the player rubs it with the pointer and cools down when left
// alone; the heroine's animator shows the rubbing on its layer 1.
class Rubbable : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    bool UseHeatFalloff = true;
    float HeatFalloff = 10;
    float heating = 0;
    engine::Handle<engine::Animator> lioraAnimator;

    float Heat() const { return heat_; }
    void Heat(float value) { heat_ = value; }

    void Start() override;
    void Update() override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    static constexpr float releaseFadeSeconds = 3;

private:
    engine::Routine FadeAfterRelease();
    float heat_ = 0;
};
