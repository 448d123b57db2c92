#pragma once

#include <cstdint>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/InputField.h"

// Puts the player on a level: every level before it passed with 200000 points and 3 stars.
class PopupLevelSetter : public DebugPopupBase {
public:
    static constexpr int32_t kPoints = 200000;
    static constexpr int32_t kStars = 3;

    engine::Handle<engine::InputField> levelToBeSetOn;
    engine::Handle<engine::Button> okPopupButton;
    int32_t _level = 1;

    PopupType popupType() const override { return PopupType::PopupLevelSetter; }
    void OnShow(const Parameters& params) override;
    // The top popup goes.
    void Hide() override;
    void Update() override;

    // The field's end of editing.
    void ValidateInput();
    void SetOnLevel();
    void ClosePopup() { Close(); }
    static void RegisterTemplate();

private:
    bool inputWasFocused_ = false;
};
