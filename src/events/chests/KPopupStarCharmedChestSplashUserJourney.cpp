/*
 * Builds the new player's charmed and star chest splash from a template: the registered function
 * makes the popup on the root, draws the chest art from a look, then stores the handles the popup
 * works with.
 */
#include "events/chests/KPopupStarCharmedChestSplashUserJourney.h"

#include "engine/Templates.h"
#include "events/chests/ChestPopupArt.h"
#include "foundation/KLocalization.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void KPopupStarCharmedChestSplashUserJourney::RegisterTemplate() {
    using Popups = KSingletonePopupController;
    engine::Templates::Register(
        std::string(Popups::PopupTypeName(Popups::PopupType::PopupStarCharmedChestSplashUserJourney)),
        [](engine::GameObject& root) {
            auto* popup = PlainPopupPanel::MakeRoot<KPopupStarCharmedChestSplashUserJourney>(root);
            ChestPopupArt::Look look;
            look.title = KLocalization::Get("chests_user_journey_title");
            look.lines = {KLocalization::Get("chests_user_journey_text")};
            look.buttonLabel = KLocalization::Get("play");
            const ChestPopupArt::Parts parts = ChestPopupArt::Build(root, look);
            popup->playButton = parts.button;
            // Build returns the main button but no close button, so that one is made on the
            // finished panel and its component fetched.
            popup->closeButton = PopupText::CloseButton(*parts.panel)
                                     ->GetComponent<engine::Button>()
                                     ->handle<engine::Button>();
            // Dereferenced without a check, so the root must already carry an Animator at this
            // point.
            popup->animator = root.GetComponent<engine::Animator>()->handle<engine::Animator>();
        });
}
