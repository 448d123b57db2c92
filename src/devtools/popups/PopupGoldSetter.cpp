/*
 * Brings the player's gold to a typed total. The player's interface takes additions and removals,
 * so SetGold turns the total into a difference from the current amount. The change is synchronised
 * with a backend, and a callback closes the loading popup when that ends.
 */
#include "devtools/popups/PopupGoldSetter.h"

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "player/KPlayer.h"
#include "shell/popups/PlainPopupPanel.h"

void PopupGoldSetter::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Button* ok = okPopupButton.get()) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupGoldSetter::SetGold));
    }
    Open();
}

void PopupGoldSetter::Update() { DebugPopupLook::OpenKeyboardOnFocus(inputField.get(), inputWasFocused_); }

// With 120 gold, typing 200 adds 80 and typing 50 removes 70; typing 120 calls neither, so no sync
// starts. Text that isn't a whole number changes nothing.
void PopupGoldSetter::SetGold() {
    engine::InputField* field = inputField.get();
    int wanted = 0;
    if (!field || !DebugPopupLook::ParseWhole(field->text(), wanted)) return;
    const int current = KPlayer::GetPlayerGold(true);
    // The loading popup shown for the change goes when the backend answers; closed by its type,
    // so a popup that came up over it meanwhile stays.
    auto afterSync = [](bool, bool) {
        if (auto* manager = KSingletonePopupController::Instance()) manager->ClosePopupByType(PopupType::PopupLoading);
    };
    if (wanted > current)
        KPlayer::AddPlayerGold(wanted - current, kProduct, afterSync);
    else if (wanted < current)
        KPlayer::RemovePlayerGold(current - wanted, kProduct, afterSync);
}

// Leaves the hiding to the popup controller, and does nothing when there is none.
void PopupGoldSetter::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void PopupGoldSetter::RegisterTemplate() {
    engine::Templates::Register("PopupGoldSetter", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupGoldSetter>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        look.buttons = {{"ButtonOk", "OK", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Set gold");
        popup->okPopupButton = parts.buttons[0];
        popup->inputField = DebugPopupLook::Input(*parts.panel, "InputField", "Gold", 0, -120, 300);
        // Restricts the field to whole numbers, in line with the parsing in SetGold.
        if (auto* field = popup->inputField.get()) field->SetContentType(engine::InputField::ContentType::IntegerNumber);
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}
