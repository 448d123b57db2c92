/*
 * Bridges the wait for fresh ranking data. OnShow starts the dots and Run; Run queues the popups
 * that follow, awaits Sync and finally hides this one. Sync reports through _syncSucceeded, which
 * Run reads after the await, and stamps the shared lastSuccessfulSync so that a quick reopening
 * can skip the backend.
 */
#include "ranking/KPopupReLeaderboardLoading.h"

#include "engine/Templates.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/LoadingDots.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"
#include "shell/KDebug.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/PopupText.h"

void KPopupReLeaderboardLoading::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    canBeClosed = false;
    // Stops an animation left from an earlier show, so that two never write to the same text.
    dots_.Stop();
    if (engine::Text* text = loadingText.get())
        dots_ = StartCoroutine(LoadingDots::Animate(*text, dotAnimationInterval, KLocalization::Get("scene_load_loading")));
    StartCoroutine(Run(params));
}

void KPopupReLeaderboardLoading::OnDisable() {
    PopupBase::OnDisable();
    dots_.Stop();
}

void KPopupReLeaderboardLoading::Hide() {
    dots_.Stop();
    if (auto* manager = KSingletonePopupController::Instance())
        manager->ClosePopupByType(PopupType::PopupReLeaderboardLoading);
}

// Takes the parameters by value because the coroutine outlives the OnShow call that passed them.
engine::Routine KPopupReLeaderboardLoading::Run(Parameters params) {
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    auto* popups = KSingletonePopupController::Instance();
    if (event && popups) {
        // Queued before the sync starts, so the outcome can't keep the leaderboard from following.
        popups->ShowPopupNext(event->LeaderBoardPopup(), params);
        if (event->IsRewardReady() && event->HasLeagues()) popups->ShowPopupNext(PopupType::PopupReDone);
    }
    // Without an event, or for a user journey, nothing is synced and _syncSucceeded isn't
    // consulted, so no network notice appears.
    if (!event || event->IsUserJourney) {
        co_await engine::NextFrame();
    } else {
        co_await Sync();
        if (!_syncSucceeded)
            if (auto* manager = KSingletonePopupController::Instance())
                manager->ShowPopupNext(PopupType::PopupInfo,
                                       {std::any(KLocalization::Get("internet_issue")),
                                        std::any(KLocalization::Get("internet_sync")),
                                        std::any(KPopupInfo::InfoType::NETWORK)});
    }
    Hide();
}

engine::Routine KPopupReLeaderboardLoading::Sync() {
    // Starts as failed; each early exit below keeps that result unless it sets the flag itself.
    _syncSucceeded = false;
    if (!InternetConnectivity::Check()) co_return;
    // The shared_ptr copy keeps the event alive across the waits, even if KPlayer::RankingEvent is
    // replaced meanwhile.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    if (!event) co_return;
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    const bool rewardWaits = event->State == KReCore::KReState::RewardReady && !event->RewardCollected;
    // A recent sync counts as success without a request: with an interval of 5 minutes and a sync
    // at 12:00, opening at 12:03 returns here. MinValue means none has happened yet. An
    // uncollected reward or debug mode forces a request.
    if (lastSuccessfulSync != engine::DateTime::MinValue && lastSuccessfulSync + KGameSettings::ReLeaderboardSync > now &&
        !KDebug::isKumbaDebugActive && !rewardWaits) {
        _syncSucceeded = true;
        co_return;
    }
    // A failed state sync is repeated before the leaderboard is asked for. A request already
    // running is awaited rather than started twice.
    if (event->HasReSyncFailed) {
        if (!event->IsReSyncInProgress) event->AsyncReSyncState();
        while (event->IsReSyncInProgress) co_await engine::WaitForSeconds(pollSeconds);
        if (event->HasReSyncFailed) co_return;
    }
    if (!event->IsReGetLeaderboardInProgress) event->AsyncReGetLeaderboard();
    while (event->IsReGetLeaderboardInProgress) co_await engine::WaitForSeconds(pollSeconds);
    if (event->HasReGetLeaderboardFailed) co_return;
    _syncSucceeded = true;
    // Reads the clock again, as the waits may have taken a while. Failures leave the stamp alone,
    // so the next opening tries again.
    lastSuccessfulSync = TimeProvider::Current().UtcNow();
}

void KPopupReLeaderboardLoading::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupReLeaderboardLoading>(root);
        PlainPopupPanel look;
        look.size = {360, 160};
        look.colour = engine::Color::FromRGBA8(36, 52, 110);
        look.lines = {{"Loading", 30, -80, 0}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->loadingText = parts.lines[0];
        PopupText::DefaultAnimator(root, RePopupKit::AnimatorName);
    });
}
