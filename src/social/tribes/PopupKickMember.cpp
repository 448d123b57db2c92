/*
 * Asks for confirmation and then removes a member from the tribe. RegisterTemplate describes how
 * the popup is built, and OnShow wires the buttons for the member passed as the first parameter.
 * Confirming hides the popup and calls KickPlayer, whose answer reloads the members and the tribe.
 */
#include "social/tribes/PopupKickMember.h"

#include "backend/api/KDBWebService.h"
#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"

namespace Features::Tribe::Scripts {

void PopupKickMember::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupKickMember>(root);
        PlainPopupPanel look;
        look.size = {460, 340};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        // The order counts: the texts below are set by index, 0 for the title and 1 for the
        // question.
        look.lines = {{"Title", 32, -50, 56}, {"Text", 24, -140, 100}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("are_you_sure"));
        parts.lines[1]->SetText(KLocalization::Get("are_you_sure_kick_tribe"));
        // The two buttons mirror each other at -105 and 105. At 180 wide they leave a gap of 30
        // between them and fit the 460 wide panel.
        popup->kickBtn = TribePopupLayout::Button(parts.panel, "KickButton", KLocalization::Get("kick"), {180, 64}, {-105, -265});
        popup->cancelBtn =
            TribePopupLayout::Button(parts.panel, "CancelButton", KLocalization::Get("cancel"), {180, 64}, {105, -265});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupKickMember::KickPlayer(const Member& member) {
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    // The callback captures nothing and fetches Tribes itself, so it works after the popup has
    // been hidden.
    backend->KickPlayer(member.id.value_or(""), [] {
        Tribes& tribes = Tribes::Instance();
        tribes.RefreshMembers();
        tribes.RefreshTribe();
    });
}

void PopupKickMember::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Wired before the parameter is read, so the popup can be cancelled even when no member was
    // passed.
    if (auto* cancel = cancelBtn.get()) Extensions::SetListener(cancel->onClick, PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Hide));
    Member member;
    if (!Extensions::TryGetElementAtIndex(params, 0, member)) return;
    if (auto* kick = kickBtn.get())
        Extensions::SetListener(kick->onClick, std::function<void()>([self = handle<PopupKickMember>(), member] {
                                    // Offline the popup stays open, so the player can try again
                                    // once connected.
                                    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
                                    if (PopupKickMember* popup = self.get()) popup->Hide();
                                    // Uses just the copied member, so the request goes out whether
                                    // or not the popup still exists.
                                    KickPlayer(member);
                                }));
}

}  // namespace Features::Tribe::Scripts
