/*
 * Builds and fills a notice with one OK button, its pictures chosen by the Team in parameter 0.
 * Registration sets the localized texts once, when the template is built, so OnShow has just the
 * emblem, the card and the button to deal with. Both the OK button and the missing-team case lead
 * through the same wiring at the end of OnShow.
 */
#include "social/tribes/PopupTribeInvitationSent.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

void PopupTribeInvitationSent::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeInvitationSent>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -50, 56}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // Index 0 is the single entry given to look.lines, which must be filled before Build for
        // this label to exist.
        parts.lines[0]->SetText(KLocalization::Get("tribe_invitation_sent_title"));
        // Card and emblem share the same offset, so the smaller emblem lies over the card; move
        // them together.
        popup->cardImage = TribePopupLayout::Picture(parts.panel, "CardImage", {400, 130}, {0, -160});
        popup->iconImage = TribePopupLayout::Picture(parts.panel, "IconImage", {100, 100}, {0, -160});
        popup->infoText = TribePopupLayout::Label(parts.panel, "InfoText", 24, {420, 60}, {0, -270});
        popup->infoText->SetText(KLocalization::Get("tribe_invitation_sent_text"));
        popup->okButton = TribePopupLayout::Button(parts.panel, "OkButton", KLocalization::Get("ok"), {180, 64}, {0, -350});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeInvitationSent::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    Team tribe;
    // Without a Team the pictures are left alone, but the popup can still be dismissed because the
    // button is wired outside this block.
    if (Extensions::TryGetElementAtIndex(params, 0, tribe)) {
        const TribesReferences& art = Tribes::References();
        if (auto* image = iconImage.get()) image->SetSprite(art.GetTribeIcon(tribe.iconId));
        if (auto* image = cardImage.get()) image->SetSprite(art.GetTribeCardBackground(tribe.iconId));
    }
    if (auto* ok = okButton.get()) Extensions::SetListener(ok->onClick, PlainPopupPanel::Call<PopupBase>(*this, &PopupBase::Close));
}
