#pragma once

#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/KPopup.h"

// Tells the player a charmed chest ran out of time; the map has reset it already.
class KPopupCharmedChestFailed : public KPopup {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> topText, bottomText;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;

    static void RegisterTemplate();
};
