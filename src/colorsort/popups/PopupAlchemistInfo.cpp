/*
 * Builds the info popup's template: a plain panel with a localized title and text, and a close
 * button handed to the popup as a handle.
 */
#include "colorsort/popups/PopupAlchemistInfo.h"

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupAlchemistInfo::RegisterTemplate() {
    engine::Templates::Register("PopupAlchemistInfo", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupAlchemistInfo>(root);
        PlainPopupPanel look;
        look.size = {460, 380};
        look.colour = engine::Color::FromRGBA8(52, 36, 96);
        look.lines = {{"Title", 34, -50, 60}, {"Text", 24, -190, 200}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The built lines are used in the order of `look.lines`, 0 for the title and 1 for the
        // text, so reordering that list means changing these indices too.
        parts.lines[0]->SetText(KLocalization::Get("alchemist_info_title"));
        parts.lines[1]->SetText(KLocalization::Get("alchemist_info_text"));
        popup->closeButton =
            PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}
