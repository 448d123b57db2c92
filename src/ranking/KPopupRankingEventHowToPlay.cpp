/*
 * Pauses the game while this page is enabled in SceneGame, and on disabling lifts just the pause
 * it set itself.
 */
#include "ranking/KPopupRankingEventHowToPlay.h"

#include "engine/Scene.h"
#include "gameplay/KMain.h"

void KPopupRankingEventHowToPlay::OnEnable() {
    if (engine::Animator* a = animator.get()) a->Play("JewelCarnivalHowTo_in", -1, 0);
    // Remembered, because the active scene may differ by the time OnDisable runs.
    pausedLevel_ = engine::SceneManager::ActiveSceneName() == "SceneGame";
    if (pausedLevel_) KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, true);
}

void KPopupRankingEventHowToPlay::OnDisable() {
    if (!pausedLevel_) return;
    pausedLevel_ = false;
    KMain::isGamePaused.Set(KMain::PauseReason::PopupOverLevel, false);
}
