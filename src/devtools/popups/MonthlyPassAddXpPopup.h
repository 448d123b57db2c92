#pragma once

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace MonthlyPass::View {

// Adds the typed experience to the pass through its milestone service, which uploads it and
// takes it back when the upload fails.
class MonthlyPassAddXpPopup : public DebugPopupBase {
public:
    engine::Handle<engine::InputField> xpInput;
    engine::Handle<engine::Button> addButton;

    PopupType popupType() const override { return PopupType::MonthlyPassAddXpPopup; }
    void OnShow(const Parameters& params) override;

    void Update() override;

    void Initialize();
    void Add();
    static void RegisterTemplate();

private:
    bool inputWasFocused_ = false;
};

}  // namespace MonthlyPass::View
