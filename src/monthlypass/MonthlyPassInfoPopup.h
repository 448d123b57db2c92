#pragma once

#include "shell/popups/PopupBase.h"

namespace MonthlyPass::View {

// How the pass works, opened by the main popup's info button.
class MonthlyPassInfoPopup : public PopupBase {
public:
    struct PopupData {};

    static void RegisterTemplate();
    PopupType popupType() const override { return PopupType::MonthlyPassInfoPopup; }
    void Close() override;
};

}  // namespace MonthlyPass::View
