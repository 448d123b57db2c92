/*
 * Offers the live ops known to the service in a dropdown and ends the selected one when OK is
 * pressed. OnShow rebuilds the list on each show, and the keys it puts there are what EndEvent
 * later uses to look the live op up again.
 */
#include "devtools/popups/PopupEndLiveOps.h"

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/PlainPopupPanel.h"

void PopupEndLiveOps::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (engine::Dropdown* dropdown = liveOpsDropdown.get()) {
        dropdown->ClearOptions();
        // Without a service the list stays empty, and EndEvent then returns before reading the
        // caption.
        if (auto* service = LiveOpsService::Instance()) dropdown->AddOptions(service->GetLiveOpsKeys());
    }
    if (engine::Button* ok = okPopupButton.get()) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call(*this, &PopupEndLiveOps::EndEvent));
    }
    // Called last, once the list and the button are ready.
    Open();
}

// Looks the live op up by key at the moment of the press, because its state may have changed since
// the list was filled. When a check fails, the method returns before Close() and the popup stays
// up for another choice.
void PopupEndLiveOps::EndEvent() {
    engine::Dropdown* dropdown = liveOpsDropdown.get();
    LiveOpsService* service = LiveOpsService::Instance();
    if (!dropdown || !service || dropdown->options().empty()) return;
    LiveOps<>* op = service->GetLiveOpsByKey(dropdown->captionText());
    // Only a running live op ends: not one that has not started, nor one already over.
    if (!op || !LiveOps<>::IsActiveConfig(op->BaseConfig())) return;
    op->BaseConfig()->EndLiveOps();
    Close();
}

void PopupEndLiveOps::RegisterTemplate() {
    engine::Templates::Register("PopupEndLiveOps", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupEndLiveOps>(root);
        PlainPopupPanel look;
        look.size = {440, 340};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        look.buttons = {{"ButtonOk", "End", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("End live op");
        popup->okPopupButton = parts.buttons[0];
        // The dropdown is created empty here, and OnShow fills it.
        popup->liveOpsDropdown = DebugPopupLook::DropdownAt(*parts.panel, "LiveOpsDropdown", -120);
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}
