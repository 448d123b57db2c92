#include "gameplay/KSceneGame.h"

#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KEndLevel.h"
#include "gameplay/KMain.h"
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

void KSceneGame::FailLevel() {
    if (KMain* main = KMain::Instance()) main->gameIsStarted = false;
    KBallPool::ClearAndDropBoth();
    KEndLevel::endGameCause = KEndLevel::EndGameCause::LOOSE;
    OpenPopupLevelFailed();
}
