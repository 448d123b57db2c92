/*
 * Runs the web start-up as one long coroutine, StartLoadingRoutine, which StartInit starts and
 * waits for. It polls for the social login first, because the player record is loaded after the
 * player's id is known, and stops early if that record does not arrive. Live-ops and config
 * requests overlap, while the deletion info, the privacy consent and safeToLoadScene are waited
 * for in turn. The sequence then ends on the title scene or the map, depending on the platform and
 * on a pending data deletion.
 */
#include "shell/startup/KLoadGameWeb.h"

#include <any>

#include "analytics/FPSdata.h"
#include "analytics/KAnalyticsController.h"
#include "backend/AccountDeletionManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/Engine.h"
#include "events/legacy/EventService.h"
#include "foundation/DeviceInfo.h"
#include "foundation/FrameRate.h"
#include "foundation/KLocalization.h"
#include "foundation/PlatformInfo.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "map/quests/QuestManager.h"
#include "ranking/KReCore.h"
#include "shell/popups/FeatureUnlocker.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KLoadGameMobile.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/StartupTrace.h"
#include "shop/ShopManager.h"
#include "social/network/KSingletoneFacebook.h"

using namespace engine;

Routine KLoadGameWeb::StartInit() {
    RoutineHandle loading = StartCoroutine(StartLoadingRoutine());
    // The handle is copied into the lambda, so the condition stays valid for as long as the wait
    // evaluates it.
    auto running = [loading] { return loading.IsRunning(); };
    co_await WaitWhile(running);
}

Routine KLoadGameWeb::StartLoadingRoutine() {
    StartupTrace::Step("StartLoadingRoutine");
    KAnalyticsController::Init();
    SetDeviceID();
    KPlayer::myFBUser.fbName = "";
    // "0" stands for an id that is not known yet: the login loop below goes on polling while the
    // player's id reads "0", even when the login itself is reported. The reset therefore comes
    // before StartInit.
    KPlayer::myFBUser.fbID = "0";
    FrameRate::Set();
    KPlayer::SetApplicationVersion();
    KSingletoneFacebook& social = KSingletoneFacebook::Instance();
    social.StartInit();
    while (!social.IsFbLoggedIn() || KPlayer::GetPlayerFBID() == "0") co_await WaitForSeconds(yieldTime);
    StartupTrace::Step("social login " + KPlayer::GetPlayerFBID());
    KPlayerPrefs::SetUserFBID();
    if (KSaveLoad* saveLoad = KSaveLoad::Instance()) {
        co_await saveLoad->LoadPlayerDataWeb();
        // Without the player's record the load has sent the game back to the loading scene.
        if (!saveLoad->WebIsdataLoaded()) co_return;
    }

    StartupTrace::Step("web step 3");
    LiveOpsService* liveOps = LiveOpsService::Instance();
    RoutineHandle liveOpsInit = liveOps ? StartCoroutine(liveOps->Initialize()) : RoutineHandle{};
    if (liveOps) balancyInit_ = StartCoroutine(liveOps->InitializeBalancy());
    // Runs alongside the two live-ops routines but is joined much later, after KReCore::Load, and
    // just on the path that leads to the map.
    if (KDBWebService* backend = KDBWebService::Instance()) configFetch_ = StartCoroutine(backend->GetConfig());
    auto initializing = [liveOpsInit] { return liveOpsInit.IsRunning(); };
    co_await WaitWhile(initializing);
    co_await WaitWhile([this] { return balancyInit_.IsRunning(); });

    StartupTrace::Step("web step 4");
    KPlayerPrefs::SetInstallDate();
    co_await NextFrame();
    // Awaited on the spot, so the answer is in before DataDeletionRequested picks the next scene
    // at the end.
    if (AccountDeletionManager* deletion = AccountDeletionManager::Instance()) co_await deletion->GetDataDeletionInfo();
    if (!KPlayerPrefs::GetPrivacyPolicyAccepted()) {
        StartupTrace::Step("PopupPrivacyPolicy");
        if (auto* popups = KSingletonePopupController::Instance())
            popups->ShowPopupNow(KSingletonePopupController::PopupType::PopupPrivacyPolicy,
                                 {std::any(KLocalization::Get("")), std::any(KLocalization::Get(""))});
        while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await WaitForSeconds(0.1f);
    }
    StartupTrace::Step("web step 6");
    while (!safeToLoadScene) co_await WaitForSeconds(yieldTime);
    StartupTrace::Step("web step 7");

    KLevelBalanceSystem::LoadLevelFail();
    // Outside the social platform and the editor the start-up ends here on the title scene,
    // without the ranking, quest, shop and unlock steps below.
    if (!PlatformInfo::IsFbPlatform() && !PlatformInfo::IsEditor()) {
        StartupTrace::Step("ScenePlay");
        KSceneLoading::LoadScene("ScenePlay");
        co_return;
    }
    KReCore::Load();
    co_await WaitWhile([this] { return configFetch_.IsRunning(); });
    FPSdata::StartReport();
    KPlayer::MakeFakeFriends();
    social.GetUserCurrency();
    // Passing false leaves out the test that the event's window has opened.
    co_await KLoadGameMobile::ReSyncRankingEvent(false);
    QuestManager::Instance();
    EventService::Instance().UpdateEvents();
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
    FeatureUnlocker unlocker;
    unlocker.InitializeAll();
    UniversalDeepLinkListener::LoadingGameFinished = true;
    const AccountDeletionManager* deletion = AccountDeletionManager::Instance();
    // The conditional applies to the whole && expression: without a manager, or without a request,
    // the map is next.
    const char* next = deletion && deletion->DataDeletionRequested() ? "ScenePlay" : "SceneMap";
    StartupTrace::Step(next);
    KSceneLoading::LoadScene(next);
}

void KLoadGameWeb::SetDeviceID() {
    KPlayer::SetDeviceID(DeviceInfo::GetDeviceID());
}
