#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/PopupBase.h"

// What the what's-new button opens while the running version is older than the edition.
class PopupWhatsNewUpdateGame : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Button> okButton;

    PopupType popupType() const override { return PopupType::PopupWhatsNewUpdateGame; }
    void OnShow(const Parameters& params) override;
    // Opens the game's store page; the popup stays open.
    void OkClicked();
};
