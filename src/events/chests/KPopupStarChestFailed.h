#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Tells the player a star chest ran out of time; the map has reset it already.
class KPopupStarChestFailed : public PopupBase {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> topText, bottomText;
    engine::Handle<engine::Animator> chestAnimator;

    PopupType popupType() const override { return PopupType::PopupStarChestFailed; }
    void OnShow(const Parameters& params) override;
    void Hide() override;

    static void RegisterTemplate();
};
