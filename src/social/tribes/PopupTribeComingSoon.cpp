/*
 * Shows a notice with a default title and picture, which the opener may replace. The template sets
 * the defaults, OnShow swaps them when it is given a title key and a sprite, and the OK button
 * starts the out clip.
 */
#include "social/tribes/PopupTribeComingSoon.h"

#include "engine/Templates.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"

void PopupTribeComingSoon::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribeComingSoon>(root);
        PlainPopupPanel look;
        look.size = {460, 420};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Text", 24, -260, 60}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("tribe_coming_soon_text"));
        popup->titleText = TribePopupLayout::KeyLabel(parts.panel, "Title", "tribe_coming_soon", 32, {420, 56}, {0, -55});
        popup->infoImage = TribePopupLayout::Picture(parts.panel, "InfoImage", {120, 120}, {0, -160});
        // The yellow tint is for the default picture; OnShow sets white when it puts in a given
        // one.
        popup->infoImage->SetColor(engine::Color::FromRGBA8(250, 200, 40));
        popup->okButton = TribePopupLayout::Button(parts.panel, "OkButton", KLocalization::Get("ok"), {180, 64}, {0, -345});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribeComingSoon::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    std::string key;
    engine::SpritePtr picture;
    // Both parameters are needed, in this order: the title key, then a sprite that is not null.
    // Otherwise title and picture stay untouched, as when the roles button of PopupTribeAbout
    // opens the notice with no parameters.
    if (Extensions::TryGetElementAtIndex(params, 0, key) && Extensions::TryGetElementAtIndex(params, 1, picture) && picture) {
        TribePopupLayout::SetKey(titleText.get(), key);
        if (auto* image = infoImage.get()) {
            image->SetSprite(picture);
            // White removes the tint, so the given picture shows its own colours.
            image->SetColor(engine::Color::White());
        }
    }
    if (auto* ok = okButton.get())
        Extensions::SetListener(ok->onClick, std::function<void()>([self = handle<PopupTribeComingSoon>()] {
                                    // The press just starts the out clip and does not call Hide
                                    // itself. The handle covers a popup that is gone by then.
                                    if (auto* popup = self.get())
                                        if (auto* a = popup->gameObject().GetComponent<engine::Animator>()) a->Play("PopupDefault_out", -1, 0);
                                }));
}
