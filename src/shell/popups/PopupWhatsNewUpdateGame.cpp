/*
 * Builds a small popup with a title, a text and one button that leads to the game's store page.
 * The template step fills the popup's handles; OnShow then gives the button its action.
 */
#include "shell/popups/PopupWhatsNewUpdateGame.h"

#include "engine/Templates.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupWhatsNewUpdateGame::RegisterTemplate() {
    engine::Templates::Register("PopupWhatsNewUpdateGame", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupWhatsNewUpdateGame>(root);
        PlainPopupPanel look;
        look.size = {440, 320};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 24, -125, 70}};
        // The click action is left null here and set in OnShow through okButton. Parts keeps the
        // order of these lists: lines[0] is "Title", lines[1] is "Text" and buttons[0] is
        // "ButtonOk", so reordering an entry means changing its index below.
        look.buttons = {{"ButtonOk", KLocalization::Get("update"), 0, 200, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("whats_new_update_title"));
        parts.lines[1]->SetText(KLocalization::Get("whats_new_update_text"));
        popup->okButton = parts.buttons[0];
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupWhatsNewUpdateGame::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    if (auto* b = okButton.get())
        Extensions::SetListener(b->onClick, PlainPopupPanel::Call(*this, &PopupWhatsNewUpdateGame::OkClicked));
}

void PopupWhatsNewUpdateGame::OkClicked() {
    UrlOpener::OpenUrl(KGameSettings::GameStoreUrl());
}
