#include "gameplay/KSceneGame.h"

#include "foundation/KSingletoneAudioController.h"
#include "shell/popups/KSingletonePopupController.h"

using PopupType = KSingletonePopupController::PopupType;

void KSceneGame::OpenPopupLevelFailed() {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->StopSoundLoop("BallRollIn");
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupLevelFailed, {}, true);
}

void KSceneGame::OpenPopupLevelComplete() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups || popups->popupStack.Contains(PopupType::PopupLevelComplete)) return;
    popups->ShowPopupNow(PopupType::PopupLevelComplete, {}, true);
}
