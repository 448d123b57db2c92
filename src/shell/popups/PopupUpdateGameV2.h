#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The forced update: asks the player to update, with a present when the update is rewarded,
// and without a way out unless the configuration allows one.
class PopupUpdateGameV2 : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::GameObject> present;
    engine::Handle<engine::Text> title, desc;

    PopupType popupType() const override { return PopupType::PopupUpdateGameV2; }
    void OnShow(const Parameters& params) override;
    // Hides the popup after the end of the frame (shown without a configuration).
    engine::Routine ForceClosePopup();
};
