#pragma once

#include <functional>
#include <string>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/InputField.h"

// A text prompt: OK closes it and hands the typed text to the action given as its parameter.
class PopupDialogInput : public DebugPopupBase {
public:
    using TextAction = std::function<void(const std::string&)>;

    engine::Handle<engine::Button> ok;
    engine::Handle<engine::InputField> input;

    PopupType popupType() const override { return PopupType::PopupDialogInput; }
    void OnShow(const Parameters& params) override;
    static void RegisterTemplate();
};
