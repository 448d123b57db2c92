/*
 * Runs the start-up as a chain of coroutines that starts slow work early and waits for it later.
 * StartInit leads through IContinueAfterATT to FirstPartOfLoading, which loads the player record
 * and holds until the privacy policy is accepted or a flag waives the wait. SecondPartOfLoading
 * then runs on its own, joining the started routines through their handles and the two tasks
 * through asyncTasksDone, which JoinAsyncTasks arranges. FinalStep closes the sequence, and the
 * title scene is loaded once no popup is open.
 */
#include "shell/startup/KLoadGameMobile.h"

#include <any>
#include <exception>
#include <memory>
#include <string>

#include "analytics/CrashlyticsWrapper.h"
#include "analytics/FPSdata.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/AccountDeletionManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "backend/api/KDBWebService.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "events/legacy/EventService.h"
#include "foundation/ABTestingController.h"
#include "foundation/DeviceInfo.h"
#include "foundation/FirebaseRemoteConfigHelper.h"
#include "foundation/FrameRate.h"
#include "foundation/GamingServicesInitializer.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KGooglePlayService.h"
#include "foundation/KLocalization.h"
#include "gameplay/KLevelBalanceSystem.h"
#include "integrations/HelpshiftManager.h"
#include "integrations/KSingletoneNotifications.h"
#include "integrations/NotificationController.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "liveops/LiveOpsService.h"
#include "map/chapters/ChapterLevelData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "map/quests/QuestManager.h"
#include "ranking/KReCore.h"
#include "shell/KDebug.h"
#include "shell/popups/FeatureUnlocker.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneLoading.h"
#include "shell/startup/StartupTrace.h"
#include "shop/AdsManager.h"
#include "shop/SegmentationManager.h"
#include "shop/TreasureMap.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/tribes/Tribes.h"

using namespace engine;

namespace {

using Popups = KSingletonePopupController;

// Services that are absent leave their handle unassigned, so the waits below count on a default
// handle reporting that it is not running.
bool WaitsFor(const RoutineHandle& handle) {
    return handle.IsRunning();
}

}  // namespace

Routine KLoadGameMobile::StartInit() {
    StartupTrace::Step("StartInit");
    // The friends read the chapter table and the quests' avatars.
    ChapterLevelData::Instance();
    // makeFakeFriends replaces the standard builder when it is set, which must happen before
    // StartInit runs. The task has to be stored here, because JoinAsyncTasks later attaches its
    // continuation to it.
    friendCreation = makeFakeFriends ? makeFakeFriends() : KPlayer::MakeFakeFriendsAsync();
    FirebaseRemoteConfigHelper::Init();
    // Started without waiting; SecondPartOfLoading collects it through gamingCor just before step
    // 6.
    gamingCor = StartCoroutine(GamingServicesInitializer::Instance().Initialize());
    KGooglePlayService::StartInitSocialService();
    // No tracking-permission request on this path.
    co_await IContinueAfterATT();
}

void KLoadGameMobile::ContinueAfterATT() {
    Handle<KLoadGameMobile> self = handle<KLoadGameMobile>();
    // The handle is resolved inside the posted call, on the main thread. A loader destroyed
    // between the post and the call is therefore skipped, and the coroutine is not started from
    // the calling thread.
    MainThread::Post([self] {
        if (KLoadGameMobile* loader = self.get()) loader->StartCoroutine(loader->IContinueAfterATT());
    });
}

Routine KLoadGameMobile::IContinueAfterATT() {
    StartupTrace::Step("IContinueAfterATT");
    KAnalyticsController::Init();
    if (KSingletoneNotifications* notifications = KSingletoneNotifications::instance())
        notifications->RegisterForPushNotification(false, true);
    SetDeviceID();
    FrameRate::Set();
    KPlayer::SetApplicationVersion();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) pipeline->Init(KDebug::isKumbaDebugActive);
    co_await FirstPartOfLoading();
}

Routine KLoadGameMobile::FirstPartOfLoading() {
    StartupTrace::Step("FirstPartOfLoading");
    co_await StartLoadingAnroid();
    if (HelpshiftManager* support = HelpshiftManager::Instance()) supportLogin = StartCoroutine(support->ILogin());
    economyInitialization = EconomyWrapper::Instance().InitAsync();
    // Must follow the assignment of economyInitialization as well as friendCreation, since it
    // attaches to both tasks.
    JoinAsyncTasks();
    KPlayerPrefs::SetInstallDate();
    if (AccountDeletionManager* deletion = AccountDeletionManager::Instance())
        dataDeletation = StartCoroutine(deletion->GetDataDeletionInfo());
    if (KPlayerPrefs::GetPrivacyPolicyAccepted() || ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) {
        // Started and not awaited, so the chain that began in StartInit ends here while loading
        // goes on. The end of StartInit therefore does not mean that the game is loaded.
        StartCoroutine(SecondPartOfLoading());
        co_return;
    }
    StartupTrace::Step("PopupPrivacyPolicy");
    if (Popups* popups = Popups::Instance())
        popups->ShowPopupLater(Popups::PopupType::PopupPrivacyPolicy,
                               {std::any(KLocalization::Get("")), std::any(KLocalization::Get(""))});
    while (!KPlayerPrefs::GetPrivacyPolicyAccepted()) co_await WaitForSeconds(0.1f);
    StartupTrace::Step("privacy accepted");
    StartCoroutine(SecondPartOfLoading());
}

void KLoadGameMobile::JoinAsyncTasks() {
    // Counts the tasks still open: 2, then 1 after the first ends, then 0, which sets the flag.
    // Shared ownership keeps the counter valid for both continuations even if the loader is
    // destroyed first, and as they run on one thread it needs no atomic type.
    auto remaining = std::make_shared<int>(2);
    Handle<KLoadGameMobile> self = handle<KLoadGameMobile>();
    // Continuations run on the main thread, whatever the outcome of the task.
    auto oneDone = [remaining, self](const Task<void>& task) {
        // A failed task is logged and still counted, so it cannot leave SecondPartOfLoading
        // waiting for asyncTasksDone.
        if (task.IsFaulted()) CrashlyticsWrapper::LogException(task.Error());
        if (--*remaining > 0) return;
        if (KLoadGameMobile* loader = self.get()) loader->asyncTasksDone = true;
    };
    friendCreation.ContinueWith(oneDone);
    economyInitialization.ContinueWith(oneDone);
}

Routine KLoadGameMobile::StartLoadingAnroid() {
    float waited = 0.0f;
    int polls = 0;
    // The sum counts the requested 0.1 s per poll and not measured time, so slow frames can
    // stretch the real wait past five seconds. When the limit is reached, the player data is
    // loaded without the sign-in having passed.
    while (!KGooglePlayService::authPassed && waited < 5.0f) {
        co_await WaitForSeconds(0.1f);
        waited += 0.1f;
        ++polls;
    }
    StartupTrace::Step("LoadPlayerDataMobile after " + std::to_string(polls) + " polls");
    if (KSaveLoad* saveLoad = KSaveLoad::Instance()) co_await saveLoad->LoadPlayerDataMobile();
}

Routine KLoadGameMobile::SecondPartOfLoading() {
    StartupTrace::Step("SecondPartOfLoading");
    LiveOpsService* liveOps = LiveOpsService::Instance();
    KSingletoneFacebook::Instance().StartInit();
    // The live-ops start, the Balancy start and the segmentation load run side by side from here.
    // Each has its own handle, so the steps below wait just for the result they need.
    RoutineHandle liveOpsInit = liveOps ? StartCoroutine(liveOps->Initialize()) : RoutineHandle{};
    if (liveOps) balancyInit_ = StartCoroutine(liveOps->InitializeBalancy());
    if (SegmentationManager* segmentation = SegmentationManager::Instance())
        segmentationLoad_ = StartCoroutine(segmentation->LoadSegmentation());
    auto initializing = [liveOpsInit] { return WaitsFor(liveOpsInit); };
    co_await WaitWhile(initializing);
    StartupTrace::Step("step 2");
    KReCore::Load();
    // The config fetch begins once live-ops initialization has ended and overlaps the Balancy
    // wait; it is joined before step 4.
    if (KDBWebService* backend = KDBWebService::Instance()) configFetch_ = StartCoroutine(backend->GetConfig());
    co_await WaitWhile([this] { return WaitsFor(balancyInit_); });
    StartupTrace::Step("step 3");
    if (AdsManager* ads = AdsManager::Instance()) ads->Init();
    CrashlyticsWrapper::Initialize();
    NotificationController::Instance().CreateAllNotifications();
    KLevelBalanceSystem::LoadLevelFail();
    co_await WaitWhile([this] { return WaitsFor(configFetch_); });
    FPSdata::StartReport();
    StartupTrace::Step("step 4");
    co_await ReSyncRankingEvent(true);
    // The hunt's board follows the event the re-sync settled on.
    QuestManager::Instance();
    Tribes::Instance().Init();
    EventService::Instance().UpdateEvents();
    KGameSettings::UpdateMinLevelsPreLevelBoosters();
    // The segmentation load has to end before the transfer below, which moves the old segmentation
    // over to Balancy.
    co_await WaitWhile([this] { return WaitsFor(segmentationLoad_); });
    StartupTrace::Step("step 5");
    if (liveOps) liveOps->TransferOldSegmentationToBalancyIfNeeded(false);
    TreasureMap::Init();
    // The routines joined from here to step 8 have been running since earlier steps, so the waits
    // overlap instead of adding up: with 2 s left on one and 3 s on the next, the two waits take
    // about 3 s together, not 5.
    co_await WaitWhile([this] { return WaitsFor(gamingCor); });
    StartupTrace::Step("step 6");
    co_await WaitWhile([this] { return WaitsFor(supportLogin); });
    StartupTrace::Step("step 7");
    co_await WaitWhile([this] { return WaitsFor(dataDeletation); });
    StartupTrace::Step("step 8");
    co_await WaitForFirebase();
    StartupTrace::Step("step 9");
    co_await WaitUntil([this] { return asyncTasksDone; });
    StartupTrace::Step("step 10");
    co_await FinalStep();
    // Checked after FinalStep, which may have closed the popups itself on a first run. A popup
    // that is open keeps the loading scene in place until it is closed.
    co_await WaitUntil([] { return ReadyToChangeScene(); });
    StartupTrace::Step("ScenePlay");
    KSceneLoading::LoadScene("ScenePlay");
}

Routine KLoadGameMobile::ReSyncRankingEvent(bool checkStart) {
    // The local shared pointer, copied into the lambda as well, keeps this event alive across the
    // waits even if KPlayer::RankingEvent is replaced meanwhile.
    std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    if (!event || !InternetConnectivity::Check() || !event->NeedsReSyncAtStart(DateTime::UtcNow(), checkStart))
        co_return;
    StartupTrace::Step("ranking re-sync");
    auto syncing = [event] { return event->IsReSyncInProgress; };
    // A sync already under way is allowed to end before a new one is asked for. The second wait
    // covers the sync that the first UpdateState may start, and the last call then updates the
    // state with its outcome in place.
    co_await WaitWhile(syncing);
    event->UpdateState(true, -1, -1);
    co_await WaitWhile(syncing);
    event->UpdateState(false, -1, -1);
}

Routine KLoadGameMobile::WaitForFirebase() {
    float timer = 0.0f;
    int polls = 0;
    for (;;) {
        // Tested before the first wait, so flags that are already there cost no poll. After the
        // limit the start-up goes on without them.
        if (ABTestingController::InitFinished()) break;
        timer += 0.1f;
        co_await WaitForSeconds(0.1f);
        ++polls;
        if (timer > 5.0f) break;
    }
    StartupTrace::Step("A/B flags after " + std::to_string(polls) + " polls");
}

Routine KLoadGameMobile::FinalStep() {
    // A fault here must not keep the player on the loading screen.
    try {
        FeatureUnlocker unlocker;
        unlocker.InitializeAll();
    } catch (const std::exception& e) {
        CrashlyticsWrapper::LogException(e);
    }
    // Set after the unlocker has run or thrown a standard exception, so deep links see the loading
    // as finished in both cases.
    UniversalDeepLinkListener::LoadingGameFinished = true;
    const AccountDeletionManager* deletion = AccountDeletionManager::Instance();
    const bool deletionRequested = deletion && deletion->DataDeletionRequested();
    // A first run means no level scores, the skip-to-map condition and no pending data deletion.
    // The branch changes popups, preferences and analytics but not the destination:
    // SecondPartOfLoading still loads the title scene.
    if (KPlayer::GetLevelScoresCount() == 0 && KPlayer::ShouldSkipToMap() && !deletionRequested) {
        StartupTrace::Step("first run");
        if (Popups* popups = Popups::Instance()) popups->HideAllPopups();
        KPlayerPrefs::SetIntroPlayed(true);
        if (KPlayerPrefs::GetFirstSceneEntered()) {
            if (KAnalyticsController* analytics = KAnalyticsController::Instance()) analytics->EvFirstSceneEnter();
        }
    }
    // The body has no co_await, so this statement is what makes the function a coroutine that
    // returns a Routine.
    co_return;
}

void KLoadGameMobile::SetDeviceID() {
    KPlayer::SetDeviceID(DeviceInfo::GetDeviceID());
}

bool KLoadGameMobile::ReadyToChangeScene() {
    const Popups* popups = Popups::Instance();
    return !popups || !popups->IsAnyPopupOpened();
}
