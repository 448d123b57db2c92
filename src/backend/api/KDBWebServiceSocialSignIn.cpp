/*
 * Runs what follows a Facebook sign-in as one coroutine of the backend client. The economy takes
 * over the signed-out queues and starts, a group of refreshes is fired without waiting, and then
 * the live-ops data is awaited before the sign-in is announced and logged. asyncTasksDone links
 * the economy's continuation with the wait that ends the routine.
 */
#include "analytics/EvSocialNetworkConnect.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/economy/EconomyWrapper.h"
#include "backend/api/KDBWebService.h"
#include "engine/Task.h"
#include "foundation/Notifier.h"
#include "foundation/messages/FacebookSignInMessage.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "shell/popups/FeatureUnlocker.h"
#include "shop/AdsManager.h"
#include "shop/TreasureMap.h"
#include "social/tribes/Tribes.h"

engine::Routine KDBWebService::OnFacebookSignIn() {
    // Cleared before InitAsync: were it cleared afterwards, an initialisation that had already
    // ended would lose its signal and the last wait would not end.
    asyncTasksDone = false;
    EconomyWrapper& economy = EconomyWrapper::Instance();
    // What the player earned signed out on this device is theirs after the sign-in too.
    economy.AdoptSignedOutQueues();
    engine::Handle<KDBWebService> self = handle<KDBWebService>();
    // The task's outcome is not looked at, so a failed initialisation ends the wait too.
    economy.InitAsync().ContinueWith([self](const engine::Task<void>&) {
        if (KDBWebService* service = self.get()) service->asyncTasksDone = true;
    });

    // Fired together; each handles its own failure.
    GetRazoRaviverBeastData(false, true);
    GetSeasonalTicketData(false, true);
    CheckCollectedGifts();
    GetMakeoverSkinsData();
    Tribes::Instance().Init();
    TreasureMapSubscription::OnFacebookSignIn();
    if (AdsManager* ads = AdsManager::Instance()) ads->Init();

    if (LiveOpsService* liveOps = LiveOpsService::Instance()) co_await liveOps->FetchPlayerData(true);
    FeatureUnlocker().SetUpFirstChestOpenedBeforeMay2023();
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::FacebookSignInMessage{});
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvSocialNetworkConnect(KPlayer::GetPlayerFBID(), KPlayer::GetPlayerEmail(),
                                                  KPlayer::myFBUser.fbName, ""));

    const std::function<bool()> economyEnded = [this] { return asyncTasksDone; };
    co_await engine::WaitUntil(economyEnded);
}
