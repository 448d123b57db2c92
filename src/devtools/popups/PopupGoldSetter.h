#pragma once

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/InputField.h"

// Sets the player's gold to the typed amount through the backend, as a change of product "Debug".
class PopupGoldSetter : public DebugPopupBase {
public:
    static constexpr const char* kProduct = "Debug";

    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> okPopupButton;

    PopupType popupType() const override { return PopupType::PopupGoldSetter; }
    void OnShow(const Parameters& params) override;
    // The top popup goes.
    void Hide() override;
    void Update() override;

    void SetGold();
    static void RegisterTemplate();

private:
    bool inputWasFocused_ = false;
};
