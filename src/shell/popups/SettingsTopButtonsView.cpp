/*
 * Runs the name button, its reminder mark and the social log-in button. Start wires the name
 * button and, where log-in is offered, begins a repeating check that keeps that button's action,
 * caption and state current. The mark is worked out on each enabling and goes off when a name is
 * set.
 */
#include "shell/popups/SettingsTopButtonsView.h"

#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/PlatformInfo.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SettingsPopup.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"

using CustomEventSystem::Notifier;
using CustomEventSystem::PlayerSetNameMessage;

void SettingsTopButtonsView::Start() {
    if (engine::Button* bug = reportABug.get()) bug->gameObject().SetActive(false);
    InitPlayerNameButton();
    InitFacebookButton();
}

void SettingsTopButtonsView::InitPlayerNameButton() {
    engine::Button* button = playerNameButton.get();
    if (!button) return;
    button->onClick.AddListener([] {
        if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click1");
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupOver(KSingletonePopupController::PopupType::PopupEnterName);
    });
}

void SettingsTopButtonsView::InitFacebookButton() {
    const bool hidden =
        KSceneLoading::IsActiveSceneAGameScene() || PlatformInfo::IsWebGLPlatform() || PlatformInfo::IsFbPlatform();
    if (engine::GameObject* root = logoutButtonRoot.get()) root->SetActive(!hidden);
    // Where the button is hidden, the check is not started either.
    if (!hidden) StartCoroutine(CheckFbEverySecond());
}

engine::Routine SettingsTopButtonsView::CheckFbEverySecond() {
    for (;;) {
        // Refreshed before the first wait, so the button is right from the start.
        RefreshFacebookButton();
        co_await engine::WaitForSeconds(kSocialCheckSeconds);
    }
}

void SettingsTopButtonsView::RefreshFacebookButton() {
    engine::Button* button = logoutButton.get();
    if (!button) return;
    // Every round adds a listener; without the clearing, a click after ten rounds would act ten
    // times.
    button->onClick.RemoveAllListeners();
    const bool loggedIn = KSingletoneFacebook::Instance().IsFbLoggedIn();
    fbAction = loggedIn ? &SettingsTopButtonsView::LogOut : &SettingsTopButtonsView::LogIn;
    button->onClick.AddListener(fbAction);
    if (engine::Text* caption = fbButtonText.get()) caption->SetText(KLocalization::Get(loggedIn ? "logout" : "save_progress"));
    // Offline the button is greyed out, and a later round enables it again once there is a
    // connection.
    button->SetInteractable(InternetConnectivity::Check());
}

void SettingsTopButtonsView::LogIn() {
    KSingletoneFacebook::Instance().CallFBLogIn();
    // These scenes are left for "ScenePlay" after the log-in call; in others the player stays. The
    // return stops at the first match, so one load is started.
    for (const char* scene : {"SceneMap", "SceneArena", "SceneAlchemist", "HomescreenScene"})
        if (KSceneLoading::IsActiveScene(scene)) {
            KSceneLoading::LoadScene("ScenePlay");
            return;
        }
}

void SettingsTopButtonsView::LogOut() {
    KSingletoneFacebook::Instance().CallFBLogOut();
    KPlayer::FBLogoutReset();
    // HidePopup goes through the manager, not through SettingsPopup::Close, so the pause is ended
    // here explicitly.
    SettingsPopup::ResumeLevel();
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void SettingsTopButtonsView::OnEnable() {
    if (engine::GameObject* indicator = enterNameIndicator.get()) {
        // An absent name and an empty one count alike. A new player without a scored level sees no
        // mark; after the first score it shows until a name is set.
        const bool noName = !KPlayer::playerName || KPlayer::playerName->empty();
        indicator->SetActive(KPlayer::GetLevelScoresCount() >= 1 && noName);
    }
    Notifier::Instance().Subscribe(this, &SettingsTopButtonsView::DisableNameIndicatorOnNameSet);
}

void SettingsTopButtonsView::OnDisable() {
    // Pairs with OnEnable; the template switches the band off and on while building, which would
    // otherwise leave a second subscription.
    Notifier::Instance().Unsubscribe(this, &SettingsTopButtonsView::DisableNameIndicatorOnNameSet);
}

void SettingsTopButtonsView::DisableNameIndicatorOnNameSet(const PlayerSetNameMessage&) {
    if (engine::GameObject* indicator = enterNameIndicator.get()) indicator->SetActive(false);
}
