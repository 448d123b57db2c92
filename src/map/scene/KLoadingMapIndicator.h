#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

// A part-switch button of the map. Holding it for `loadingTime`, or dragging the map past its
// edge by more than 1/80 of the screen width, loads the neighbouring map part (on the last part
// the next direction opens a master level instead). The button's own click is not used.
class KLoadingMapIndicator : public engine::Component, public engine::IPointerDownHandler {
public:
    float nextMapScrollVector = 0;
    engine::Handle<engine::ScrollRect> scrollRectComponent;
    engine::Handle<engine::Image> loadingMapProgress;
    bool isNext = false;
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Button> button;
    float mapChangeTimer = 0;
    float loadingTime = 0.5f;
    bool buttonPressed = false;
    bool buttonHighlighted = false;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter() { buttonHighlighted = true; }
    void OnPointerExit() { buttonHighlighted = false; }

    // One frame of the indicator; false once it has loaded another part.
    bool Step(float deltaTime);

private:
    bool started_ = false;
    bool finished_ = false;
};
