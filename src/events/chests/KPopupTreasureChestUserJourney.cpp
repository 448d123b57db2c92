/*
 * Tells a new player how many levels the treasure chests take, by filling the count into a
 * localized text each time the popup is shown. The template only prepares the empty text, the
 * buttons and the animator.
 */
#include "events/chests/KPopupTreasureChestUserJourney.h"

#include <string>

#include "engine/Templates.h"
#include "events/chests/ChestPopupArt.h"
#include "events/chests/TreasureChest.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupTreasureChestUserJourney::OnShow(const Parameters& params) {
    ChestJourneyPopup::OnShow(params);
    std::string text = KLocalization::Get("treasure_user_desc");
    const std::string levels = std::to_string(TreasureChest::Instance().GetMaxLevels());
    // Replaces every [n], resuming after the inserted digits so they are not searched again. With
    // 12 levels, "[n] of [n]" becomes "12 of [n]", the search goes on from position 2, and the
    // second marker is found at 6.
    for (size_t at = text.find("[n]"); at != std::string::npos; at = text.find("[n]", at + levels.size()))
        text.replace(at, 3, levels);
    if (auto* t = descriptionText.get()) t->SetText(text);
}

void KPopupTreasureChestUserJourney::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupTresureChestsUserJourney)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupTreasureChestUserJourney>(root);
            ChestPopupArt::Look look;
            look.title = KLocalization::Get("treasure_chests_title");
            look.lines = {""};
            look.buttonLabel = KLocalization::Get("play");
            look.chest = engine::Color::FromRGBA8(235, 185, 40);
            const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
            // OnShow writes into this text, so the look must ask for at least one line or lines[0]
            // does not exist.
            popup->descriptionText = parts.lines[0];
            popup->playButton = parts.button;
            popup->closeButton =
                PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
            popup->animator = root.GetComponent<engine::Animator>()->handle<engine::Animator>();
        });
}
