/*
 * Pauses on showing and resumes on leaving. Close guards against repeats and calls Hide, which
 * takes the popup out through the manager and ends the pause in ResumeLevel.
 */
#include "shell/popups/SettingsPopup.h"

#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KMain.h"
#include "shell/startup/KSceneLoading.h"

void SettingsPopup::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    auto self = handle<SettingsPopup>();
    if (engine::Button* ok = okPopupButton.get()) {
        // Showing can happen again on the same buttons; without the clearing, one click would run
        // several listeners.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([self] {
            if (SettingsPopup* popup = self.get()) popup->Close();
        });
    }
    if (engine::Button* quit = quitLevelButton.get()) {
        quit->onClick.RemoveAllListeners();
        quit->onClick.AddListener([self] {
            if (SettingsPopup* popup = self.get()) popup->ActionQuit();
        });
    }
    // Looping sound is paused in every scene, the game itself only inside a level.
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PauseSoundLoop(true);
    const bool inLevel = KSceneLoading::IsActiveSceneAGameScene();
    if (inLevel) KMain::isGamePaused.Set(KMain::PauseReason::Settings, true);
    if (engine::GameObject* root = okQuitButtonsRoot.get()) root->SetActive(inLevel);
}

void SettingsPopup::Close() {
    // A second click returns here, before the sound and Hide could run twice.
    if (isClosing) return;
    isClosing = true;
    PlayClosePopupSound();
    Hide();
}

void SettingsPopup::Hide() {
    if (auto* manager = KSingletonePopupController::Instance()) manager->ClosePopupByType(popupType());
    ResumeLevel();
}

void SettingsPopup::ResumeLevel() {
    // Clears the Settings reason alone; other pause reasons are not touched.
    KMain::isGamePaused.Set(KMain::PauseReason::Settings, false);
    // Paused when the settings showed; without this the level's loops (the marbles' roll among
    // them) would stay silent for the rest of the level.
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PauseSoundLoop(false);
}

void SettingsPopup::ActionQuit() {
    // Closing comes first, so the settings' pause has ended before the level is left or the colour
    // sort dialogue opens.
    Close();
    if (!KSceneLoading::IsActiveScene("ColorSortGame")) {
        if (KMain* main = KMain::Instance()) main->TryExitLevel();
        return;
    }
    if (auto* manager = KSingletonePopupController::Instance()) manager->ShowColorSortQuitDialogue();
}
