#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The explanation shown before the platform's tracking-permission request; going on hands
// control back to the opener.
class PopupAllowTrackingTransparency : public PopupBase {
public:
    // The next button's place and the panel's scale, by the screen's width over height.
    struct Layout {
        engine::Vector3 nextButtonPosition;
        float panelScale;
    };
    static Layout LayoutForAspect(float aspect);

    static void RegisterTemplate();

    std::function<void()> continuation;
    // Positions 2 and 5 carry the line that asks the player to tap.
    std::vector<engine::Handle<engine::Text>> textMeshProUGUIs;
    engine::Handle<engine::GameObject> popupPortrait;
    engine::Handle<engine::Button> nextButtonPortrait;
    engine::Handle<engine::Text> allowTextPortrait;
    engine::Handle<engine::GameObject> AttTextRoot1P, AttTextRoot2P, AttTextRootNewP;

    PopupType popupType() const override { return PopupType::PopupAllowTrackingTransparency; }
    // Parameter 0: the continuation.
    void OnShow(const Parameters& params) override;
    void ShowAppTrackingRequest();
    void ScaleAndPositionBackground();
};
