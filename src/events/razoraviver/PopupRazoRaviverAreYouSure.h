#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/razoraviver/BeastTypes.h"
#include "shell/popups/KPopup.h"

// Asks whether to raise the touched egg. Yes puts it into the hatchery, starts the countdown and
// flies the egg to the map's button; no returns to the nest.
class PopupRazoRaviverAreYouSure : public KPopup {
public:
    static constexpr float confirmedCloseSeconds = 3;
    static constexpr float declinedCloseSeconds = 0.33f;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Button> yesButton, noButton;
    engine::Handle<engine::Image> eggImage;
    BeastType beastType = BeastType::Fire;
    BeastSubType beastSubType = BeastSubType::Chameleon;
    engine::Handle<engine::GameObject> egg;
    // Where the last flight went; none when no map button was found.
    engine::Handle<engine::GameObject> flightTarget;

    void OnShow(const Parameters& params) override;
    void Hide() override {}
    void EggChosen();
    void HidePopup(bool clickedYes);

private:
    engine::Routine ClosePopup(bool clickedYes);
    engine::Routine UnparentEggAndSendToSidebar();
};
