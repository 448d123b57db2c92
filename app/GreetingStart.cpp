/*
 * Shows either greeting by loading its scene once the popup manager exists. The video is a popup
 * rather than a scene, so it also needs a routine that waits for the title and then opens it.
 */
#include "GreetingStart.h"

#include "LevelStart.h"

#include "engine/Engine.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KIntroSceneController.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/KScenePlay.h"

using namespace engine;

namespace {

// The title empties the popup stack when it starts; the video opens once it has.
Routine OpenOverTheTitle() {
    co_await WaitUntil([] { return KSceneLoading::IsActiveScene(KScenePlay::kSceneName); });
    // Being the active scene is not enough: these frames let the title's start run, which would
    // otherwise clear the video away with the rest of the stack.
    co_await NextFrame();
    co_await NextFrame();
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupOldPlayerToNewSceneMap, {}, true);
}

}  // namespace

void StartIntroScene() {
    EnsurePopupManager();
    KSceneLoading::LoadScene(KIntroSceneController::kSceneName);
}

void StartReturningPlayerVideo() {
    EnsurePopupManager();
    KSceneLoading::LoadScene(KScenePlay::kSceneName);
    Routines::Start(OpenOverTheTitle());
}
