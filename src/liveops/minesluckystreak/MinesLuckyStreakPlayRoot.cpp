/*
 * Fills the event's panel in the level start popup: it picks the background, asks the event
 * whether the level qualifies, and shows or hides itself.
 */
#include "liveops/minesluckystreak/MinesLuckyStreakPlayRoot.h"

#include "engine/GameObject.h"
#include "liveops/minesluckystreak/MinesLuckyStreak.h"
#include "shell/popups/KSingletonePopupController.h"

void MinesLuckyStreakPlayRoot::Init(int32_t levelNumber, bool isMasterLevel, bool isHard) {
    if (engine::Image* image = backgroundImage.get()) image->SetSprite(isHard ? backgroundHard : background);
    const MinesLuckyStreak* event = MinesLuckyStreak::Current();
    const bool show = event && event->ShouldShowOnPlayPopup(levelNumber, isMasterLevel);
    gameObject().SetActive(show);
    if (!show) return;
    if (engine::Button* button = infoButton.get()) {
        // Init may run again on the same panel; without this, listeners would pile up and one
        // click would ask for the info popup several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupOver(KSingletonePopupController::PopupType::MinesLuckyStreakInfoPopup);
        });
    }
}
