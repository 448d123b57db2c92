/*
 * Shows a plain notice that a tribe has no room, with a title, a text and an OK button. The
 * wording is set in the builder, so OnShow has nothing to fill in and only makes OK close the
 * popup.
 */
#include "social/tribes/PopupTribeOverpopulated.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"

void PopupTribeOverpopulated::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeOverpopulated>(root);
        PlainPopupPanel look;
        look.size = {460, 340};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 56}, {"Text", 24, -140, 100}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_overpopulated_title"));
        parts.lines[1]->SetText(KLocalization::Get("tribe_overpopulated_text"));
        popup->okButton = TribePopupLayout::Button(parts.panel, "OkButton", KLocalization::Get("ok"), {180, 64}, {0, -265});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeOverpopulated::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // PopupBase is spelled out because Close belongs to it while *this is the derived type;
    // PopupTribeSearch, with a Close of its own, can leave the type to be deduced.
    if (auto* ok = okButton.get()) Extensions::SetListener(ok->onClick, PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Close));
}
