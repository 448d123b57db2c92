#include "gameplay/KSceneGame.h"

#include "shell/popups/KSingletonePopupController.h"

void KSceneGame::OpenPopupLevelComplete() {
    if (levelCompleteOpened) return;
    levelCompleteOpened = true;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupLevelComplete);
}
