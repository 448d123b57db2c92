#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// What master levels are, shown once the last level is finished (its button then starts the
// first master level) and from the level start popup's info button (its button only closes).
class PopupMasterLevelInfo : public PopupBase {
public:
    static void RegisterTemplate();

    // Parameter [0], optional: opened as a plain explanation (bool).
    void OnShow(const Parameters& params) override;
    PopupType popupType() const override { return PopupType::PopupMasterLevelInfo; }

    // Closes; unless opened as an explanation, the level start popup follows with the next
    // master level.
    void PlayButton();

    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Text> playButtonText;
    bool openedFromInfo = false;
};
