/*
 * Registers two game-update announcements that share a title text, one for the map and one for the
 * game HUD. Both use the stock panel with a close button, and the base class handles opening and
 * closing. The map one also decides at every show whether its gems image is visible.
 */
#include "shell/popups/PopupGameUpdateMap.h"

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/specials/shooters/ShooterManager.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupGameUpdateMap::RegisterTemplate() {
    engine::Templates::Register("PopupGameUpdateMap", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupGameUpdateMap>(root);
        PlainPopupPanel look;
        look.size = {440, 340};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 24, -135, 90}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The texts are read when the popup is built; OnShow does not read them again, so a popup
        // kept through a change of language keeps its old texts.
        parts.lines[0]->SetText(KLocalization::Get("game_update_map_title"));
        parts.lines[1]->SetText(KLocalization::Get("game_update_map_text"));
        engine::GameObject* gems =
            engine::DefaultControls::CreateImage(parts.panel, "Gems", {60, 60}, engine::Color::FromRGBA8(80, 200, 240));
        // No anchors are set, so this offset counts from the image's default ones, not from the
        // top edge as for the lines.
        gems->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -90});
        // Off until OnShow has checked the level.
        gems->SetActive(false);
        popup->gems = gems->handle();
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
    engine::Templates::Register("PopupGameUpdateGameHUD", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupGameUpdateGameHUD>(root);
        PlainPopupPanel look;
        look.size = {440, 300};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        parts.lines[0]->SetText(KLocalization::Get("game_update_map_title"));
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupGameUpdateMap::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // Sets both on and off, so a popup shown again follows the player's current level.
    if (auto* g = gems.get()) g->SetActive(ShooterManager::Instance().GotMinimumLevelForShooters());
}
