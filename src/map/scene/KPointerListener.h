#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Shows `root1` instead of `root2` while held; SnapTo scrolls its content to a target.
class KPointerListener : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Handle<engine::GameObject> root1, root2;
    bool _pressed = false;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> contentPanel;

    void OnPointerDown(engine::PointerEventData&) override { _pressed = true; }
    void OnPointerUp(engine::PointerEventData&) override { _pressed = false; }
    void Update() override;
    // Puts the target where the content's origin was.
    void SnapTo(const engine::RectTransform& target);
};
