#pragma once

#include "events/chests/KChestFailedBase.h"
#include "shell/popups/PopupBase.h"

// Tells the player a star chest ran out of time.
class KPopupStarChestFailed : public KChestFailedBase<PopupBase> {
public:
    PopupType popupType() const override { return PopupType::PopupStarChestFailed; }
    void OnShow(const Parameters& params) override;

    static void RegisterTemplate();

private:
    void Leave();
};
