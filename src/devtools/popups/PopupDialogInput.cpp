/*
 * Shows a text field with an OK button and passes the text to a callback supplied by whoever opens
 * the popup. The callback is the first show parameter, and OnShow binds it to the button anew each
 * time.
 */
#include "devtools/popups/PopupDialogInput.h"

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "shell/popups/PlainPopupPanel.h"

void PopupDialogInput::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    engine::Button* button = ok.get();
    if (!button) return;
    // Old listeners go before the parameter is checked, so a show without a usable action leaves
    // OK doing nothing instead of running the previous action. An empty std::function is refused
    // too, since calling one throws.
    button->onClick.RemoveAllListeners();
    TextAction action;
    if (!Extensions::TryGetElementAtIndex(params, 0, action) || !action) return;
    // The handle lets the listener notice that the popup is gone. The action runs last, after the
    // close by type, so another prompt that it opens is not closed by this press.
    button->onClick.AddListener([self = handle<PopupDialogInput>(), action] {
        PopupDialogInput* popup = self.get();
        if (!popup) return;
        // Read before the popup goes.
        const std::string text = popup->input.get() ? popup->input.get()->text() : std::string();
        if (auto* manager = KSingletonePopupController::Instance()) manager->ClosePopupByType(PopupType::PopupDialogInput);
        action(text);
    });
}

void PopupDialogInput::RegisterTemplate() {
    engine::Templates::Register("PopupDialogInput", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupDialogInput>(root);
        PlainPopupPanel look;
        look.size = {440, 300};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 28, -40, 0}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Enter a value");
        popup->ok = parts.buttons[0];
        popup->input = DebugPopupLook::Input(*parts.panel, "Input", "Value", 0, -110, 340);
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}
