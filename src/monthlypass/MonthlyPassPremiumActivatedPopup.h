#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "shell/popups/PopupBase.h"

namespace MonthlyPass::View {

// Tells the player the premium row is open; continue closes it.
class MonthlyPassPremiumActivatedPopup : public PopupBase {
public:
    struct PopupData {};

    static void RegisterTemplate();

    engine::Handle<engine::Button> btn_continue;

    PopupType popupType() const override { return PopupType::MonthlyPassPremiumActivatedPopup; }
    void OnShow(const Parameters& params) override;
    void SetButton();
};

}  // namespace MonthlyPass::View
