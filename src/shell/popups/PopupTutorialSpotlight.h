#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "map/scene/ScreenSpotlightController.h"
#include "shell/popups/PopupBase.h"

// A darkened screen with a spot and a pointing hand on one object, and a button over it.
// Parameters: focus, button action, hand scale, sorting order, closable, spot size, hand
// orientation.
class PopupTutorialSpotlight : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> focus;
    engine::Handle<ScreenSpotlightController> spotlight;
    engine::Handle<engine::GameObject> hand;
    engine::Handle<engine::Button> actionButton;
    float handScale = 1;
    engine::Vector3 handOrientation{-1, 1, 1};

    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupTutorialSpotlight; }
    void ActionButtonClicked(const std::function<void()>& callback);
    void LateUpdate() override;
};
