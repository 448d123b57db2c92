/*
 * Wires four buttons and carries the data deletion from the question to the answer.
 * RequestDataDeletion asks; a refusal ends in DoNotContinueWithFeedBack, while a consent goes
 * through ContinueWithDataDeletion and its routine to DataDeletionAnswered. These steps are static
 * and hold no view, so they can go on after the settings popup has closed.
 */
#include "shell/popups/SettingsOtherView.h"

#include "analytics/EvDataDeletionRequest.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/AccountDeletionManager.h"
#include "backend/api/KDBWebService.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "foundation/UrlOpener.h"
#include "integrations/HelpshiftManager.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/SettingsPopup.h"
#include "shell/startup/KSceneLoading.h"

using PopupType = KSingletonePopupController::PopupType;

void SettingsOtherView::Start() {
    // Listeners are added without clearing earlier ones, so wiring the same button twice would
    // make one click act twice.
    auto wire = [](const engine::Handle<engine::Button>& button, void (*action)()) {
        if (engine::Button* b = button.get()) b->onClick.AddListener(action);
    };
    wire(ppButton, &SettingsOtherView::OpenPrivacyPolicy);
    wire(tocButton, &SettingsOtherView::OpenTermsAndConditions);
    wire(helpAndSupport, &SettingsOtherView::OpenHelpAndSupport);
    wire(deleteAccount, &SettingsOtherView::RequestDataDeletion);
}

void SettingsOtherView::OpenPrivacyPolicy() { UrlOpener::OpenUrl(KGameSettings::privacyPoliceyLink); }

void SettingsOtherView::OpenTermsAndConditions() { UrlOpener::OpenUrl(KGameSettings::termsAndConditionsLink); }

// The editor goes to the browser even when the platform check reports a phone.
void SettingsOtherView::OpenHelpAndSupport() {
    // The phones have the support SDK's FAQ; the web build, the editor and this desktop player
    // have the browser.
    if ((PlatformInfo::IsAndroid() || PlatformInfo::IsIOS()) && !PlatformInfo::IsEditor())
        HelpshiftManager::ShowFAQs();
    else
        UrlOpener::OpenUrl(webHelpCentreUrl);
}

void SettingsOtherView::RequestDataDeletion() {
    auto* popups = KSingletonePopupController::Instance();
    if (!popups) return;
    using Info = KPopupInfo::InfoType;
    // Checked before anything closes: offline, the settings stay open beneath the message.
    if (!InternetConnectivity::Check()) {
        popups->ShowPopupNow(PopupType::PopupInfo,
                             {KLocalization::Get("failed"), KLocalization::Get("no_internet_connection"), Info::BAD});
        return;
    }
    CloseSettingsPopupIfIsOpen();
    // The two callbacks are the answers in order: go ahead, then leave it. Both call ResumeLevel
    // themselves, because the settings were closed through the manager and not through
    // SettingsPopup::Close.
    popups->ShowPopupNow(PopupType::PopupInfo,
                         {KLocalization::Get("gdpr_you_sure"), KLocalization::Get("gdpr_info"), Info::ARE_YOU_SURE,
                          std::function<void()>(&SettingsOtherView::ContinueWithDataDeletion),
                          std::function<void()>(&SettingsOtherView::DoNotContinueWithFeedBack)});
}

void SettingsOtherView::CloseSettingsPopupIfIsOpen() {
    auto* popups = KSingletonePopupController::Instance();
    if (popups && popups->IsPopupOpened(PopupType::SettingsPopup)) popups->ClosePopupByType(PopupType::SettingsPopup);
}

void SettingsOtherView::DoNotContinueWithFeedBack() {
    SettingsPopup::ResumeLevel();
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void SettingsOtherView::ContinueWithDataDeletion() {
    SettingsPopup::ResumeLevel();
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    // Started on the backend object because the settings view that asked may be gone by now.
    if (KDBWebService* backend = KDBWebService::Instance()) backend->StartCoroutine(IContinueWithDataDeletion());
}

engine::Routine SettingsOtherView::IContinueWithDataDeletion() {
    // Leaves a frame between hiding the confirmation and showing the loading popup.
    co_await engine::NextFrame();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::PopupLoading);
    AccountDeletionManager* deletion = AccountDeletionManager::Instance();
    // A missing manager counts as a refusal. Going through DataDeletionAnswered matters, as that
    // is where the loading popup is taken down.
    if (!deletion) {
        DataDeletionAnswered(false);
        co_return;
    }
    deletion->RequestDataDeletion(&SettingsOtherView::DataDeletionAnswered);
}

void SettingsOtherView::DataDeletionAnswered(bool requested) {
    auto* popups = KSingletonePopupController::Instance();
    // Takes down the loading popup first, so that neither the problem message nor the deletion
    // popup has to share the screen with it.
    if (popups) popups->HidePopup();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvDataDeletionRequest());
    if (!requested) {
        // Refused, garbled or timed out: nothing is pending, so nothing may say it is.
        InfoPopupUtil::ShowConnectionProblem();
        return;
    }
    // From another scene, such as the map, the player is sent to "ScenePlay"; a player already
    // there gets the deletion popup queued instead of a reload.
    if (!KSceneLoading::IsActiveScene("ScenePlay")) {
        KSceneLoading::LoadScene("ScenePlay");
    } else if (popups) {
        popups->ShowPopupLater(PopupType::PopupAccountDeletion,
                               {PopupAccountDeletion::DataDeletionState::WaitingForDelete}, true);
    }
}
