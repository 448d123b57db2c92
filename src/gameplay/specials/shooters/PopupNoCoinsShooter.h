#pragma once

#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// Too few gems for a shooter: says which shooter the player can still play with.
class PopupNoCoinsShooter : public PopupBase {
public:
    static void RegisterTemplate();

    engine::Handle<engine::Text> infoText;

    PopupType popupType() const override { return PopupType::PopupNoCoinsShooter; }
    // [0] the shooter's name.
    void OnShow(const Parameters& params) override;
};
