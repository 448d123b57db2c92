/*
 * Registers the builder for a text popup whose wording is filled in once, while the template is
 * built, so no OnShow work of its own is needed.
 */
#include "ranking/KPopupReHowTo.h"

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "ranking/KPopupRankingEventHowToPlay.h"
#include "ranking/RePopupKit.h"
#include "shell/popups/PopupText.h"

void KPopupReHowTo::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReHowTo>(root);
        PlainPopupPanel look;
        look.size = {470, 560};
        look.colour = engine::Color::FromRGBA8(36, 52, 110);
        look.lines = {{"Title", 34, -50, 0}, {"Text", 24, -250, 330}};
        // The parts come back in the order of look.lines, so index 0 is the title and 1 the body;
        // reordering one means changing the other.
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("jewel_carnival_how_to_title"));
        parts.lines[1]->SetText(KLocalization::Get("jewel_carnival_how_to_text"));
        popup->text = parts.lines[1];
        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        // Shown inside a level too, where the level waits for it.
        auto* page = root.AddComponent<KPopupRankingEventHowToPlay>();
        // The animator goes to the page component, which shares the root with the popup.
        page->animator = PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
