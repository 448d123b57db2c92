/*
 * Shows or hides the lucky streak panel depending on whether the live-ops service returns the
 * event, and wires its information button to open the info popup over the current one.
 */
#include "liveops/MinesLuckyStreakPlayRoot.h"

#include "engine/GameObject.h"
#include "liveops/LiveOpsService.h"
#include "shell/popups/KSingletonePopupController.h"

void MinesLuckyStreakPlayRoot::Init(int32_t /*levelNumber*/, bool /*isMasterLevel*/, bool isHard) {
    if (engine::Image* image = backgroundImage.get()) image->SetSprite(isHard ? backgroundHard : background);
    // The event's own rule for the level joins this test together with the event.
    const LiveOpsService* service = LiveOpsService::Instance();
    const bool running = service && service->GetLiveOpsByKey(EventKey) != nullptr;
    gameObject().SetActive(running);
    if (!running) return;
    if (engine::Button* button = infoButton.get()) {
        // Init may run again on the same panel, so earlier listeners go first; otherwise one tap
        // would ask for the popup once per Init.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupOver(KSingletonePopupController::PopupType::MinesLuckyStreakInfoPopup);
        });
    }
}
