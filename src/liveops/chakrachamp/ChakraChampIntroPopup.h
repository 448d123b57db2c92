#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "liveops/ui/TimerUI.h"
#include "shell/popups/PopupBase.h"

// The chakra race's greeting when it starts, counting down to its end.
class ChakraChampIntroPopup : public PopupBase {
public:
    static constexpr int32_t HurryMinutes = 60;

    engine::Handle<engine::Button> okButton;
    engine::Handle<TimerUI> timerUI;

    PopupType popupType() const override { return PopupType::ChakraChampIntroPopup; }
    void Awake() override;
    void OnShow(const Parameters& params) override;
};
