/*
 * Builds the leave confirmation and acts on the answer. The template lays out the panel and stores
 * handles to the text and the buttons; OnShow then writes the current tribe's name into the
 * question and wires the buttons. The name and the leaving both go through Tribes, the shared
 * controller.
 */
#include "social/tribes/PopupLeaveTribe.h"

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

void PopupLeaveTribe::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupLeaveTribe>(root);
        PlainPopupPanel look;
        look.size = {460, 360};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -50, 56}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_leave_you_sure_title"));
        popup->description = TribePopupLayout::Label(parts.panel, "Description", 24, {420, 140}, {0, -160}, true);
        popup->confirmBtn =
            TribePopupLayout::Button(parts.panel, "ConfirmButton", KLocalization::Get("leave"), {180, 64}, {-105, -290});
        popup->cancelBtn =
            TribePopupLayout::Button(parts.panel, "CancelButton", KLocalization::Get("cancel"), {180, 64}, {105, -290});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupLeaveTribe::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    const Tribes& tribes = Tribes::Instance();
    // With no tribe, or a tribe without a name, the question is built with an empty string.
    const std::string name = tribes.MyTribe ? tribes.MyTribe->name.value_or("") : std::string();
    // The marker has to match the one in the localised text letter for letter, or the name has
    // nothing to replace.
    if (auto* t = description.get())
        t->SetText(TribePopupLayout::Replace(KLocalization::Get("tribe_leave_you_sure_text"), "[Tribe name]", name));
    if (auto* confirm = confirmBtn.get())
        Extensions::SetListener(confirm->onClick, std::function<void()>([self = handle<PopupLeaveTribe>()] {
                                    // Offline the popup stays open and nothing is sent, so the
                                    // player can press again.
                                    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
                                    // MyTribe is read again at the press, since it may have
                                    // changed while the popup was open.
                                    Tribes& mine = Tribes::Instance();
                                    if (mine.MyTribe) mine.LeaveTribe(*mine.MyTribe);
                                    // The handle gives null once the popup is gone, so a destroyed
                                    // popup is skipped, not dereferenced.
                                    if (PopupLeaveTribe* popup = self.get()) popup->Hide();
                                }));
    if (auto* cancel = cancelBtn.get()) Extensions::SetListener(cancel->onClick, PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Hide));
}

}  // namespace Features::Tribe::Scripts
