/*
 * Moves the double booster through its states and works out how long it has left. State changes go
 * through SaveJCstate on KPlayer::RankingEvent, not by assignment here. UpdateStateOnSceneMap
 * drives the cycle: it queues the announcement once the activation window opens, and later ends an
 * active booster that has expired or has no levels left. TryActivate sits between the two and
 * needs the InActivationTimeframe state.
 */
#include "ranking/ReJcDoubleBoosterCore.h"

#include <algorithm>

#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "levelflow/popups/KPopupLevelPlay.h"
#include "player/KPlayer.h"
#include "ranking/JewelCarnival.h"
#include "ranking/KReCore.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

engine::DateTime UtcNow() {
    return TimeProvider::Current().UtcNow();
}

}  // namespace

engine::TimeSpan ReJcDoubleBoosterCore::RemainingTime() const {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return engine::TimeSpan::Zero;
    const engine::DateTime now = UtcNow();
    const engine::TimeSpan toEventEnd = event->DateEnd - now;
    const engine::TimeSpan toBoosterEnd =
        engine::DateTime(ActivationTime + KGameSettings::ReJcDoubleBoosterDuration, engine::DateTimeKind::Utc) - now;
    // If the event ends in 5 hours and the booster has 20 left, the result is 5 hours.
    const engine::TimeSpan left = std::min(toEventEnd, toBoosterEnd);
    return left > engine::TimeSpan::Zero ? left : engine::TimeSpan::Zero;
}

// Not a plain query: an Inactive booster may have its state saved here. Activated, Ended and
// Disabled give false.
bool ReJcDoubleBoosterCore::IsInActivationTimeframe() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->IsReSyncInProgress || ActivationTime == 0) return false;
    if (state == State::InActivationTimeframe) return true;
    if (state != State::Inactive) return false;
    const engine::DateTime now = UtcNow();
    if (!(engine::DateTime(ActivationTime, engine::DateTimeKind::Utc) < now && now > event->DateStart)) return false;
    if (now > event->DateEnd - engine::TimeSpan::FromHours(2)) {
        event->SaveJCstate(State::Ended, true);
        return false;
    }
    event->SaveJCstate(State::InActivationTimeframe, true);
    return true;
}

// RemainingTime is also zero without an event, so the result is then true with nothing saved.
bool ReJcDoubleBoosterCore::EndIfExpire() {
    if (RemainingTime() != engine::TimeSpan::Zero) return false;
    if (const auto& event = KPlayer::RankingEvent) event->SaveJCstate(State::Ended, true);
    return true;
}

void ReJcDoubleBoosterCore::UpdateStateOnSceneMap() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->IsReSyncInProgress) return;
    auto* popups = KSingletonePopupController::Instance();
    // popupScheduled is tested before IsInActivationTimeframe, so the call that can change state
    // is skipped once the popup is queued.
    if (event->Type == KReType::JewelCarnival && event->State == KReCore::KReState::Rankings && !popupScheduled &&
        IsInActivationTimeframe()) {
        popupScheduled = true;
        if (popups) popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupReJcDoubleBooster);
    }
    // An active booster is not ended while the level-play popup is open. The level check runs only
    // if the time has not already ended it.
    if (state == State::Activated && PopupLevelPlayNotOnScreen() && !EndIfExpire()) EndCuzAllShellLevelsPlayed();
}

bool ReJcDoubleBoosterCore::PopupLevelPlayNotOnScreen() { return !KPopupLevelPlay::isPopupOnScreen; }

void ReJcDoubleBoosterCore::TryActivate() {
    const auto& event = KPlayer::RankingEvent;
    if (!event || event->IsReSyncInProgress || state != State::InActivationTimeframe) return;
    // Replaces the earliest start with the real one before the state changes, so RemainingTime
    // counts from now.
    ActivationTime = UtcNow().Ticks();
    event->SaveJCstate(State::Activated, true);
}

void ReJcDoubleBoosterCore::EndCuzAllShellLevelsPlayed() {
    const auto& event = KPlayer::RankingEvent;
    if (!event) return;
    const size_t needed = event->IsUserJourney ? KReCore::userJourneyLevelAmount : KReCore::nonUserJourneyLevelAmount;
    const auto& progress = event->CurrentProgress;
    // A 0 marks an unplayed level. With 3 needed, {2, 1} is too short and {2, 0, 1} has a gap; {2,
    // 1, 1} ends the booster.
    if (progress.size() >= needed && std::none_of(progress.begin(), progress.end(), [](int32_t v) { return v == 0; }))
        event->SaveJCstate(State::Ended, true);
}

void ReJcDoubleBoosterCore::Init() {
    const auto& event = KPlayer::RankingEvent;
    if (event && event->Type == KReType::JewelCarnival && dynamic_cast<JewelCarnival*>(event.get()))
        event->SaveJCstate(State::Inactive, false);
}

void ReJcDoubleBoosterCore::SetActivationTime() {
    const auto& event = KPlayer::RankingEvent;
    if (state == State::Disabled || !event) return;
    const engine::DateTime now = UtcNow();
    const engine::DateTime t = now + engine::TimeSpan(KGameSettings::ReJcDoubleBoosterStartDelay);
    // For example, take a delay of 1 hour and a duration of 24. An event ending in 48 hours gives
    // now + 1 hour; one ending in 24.5 gives now + 0.5; one ending in half an hour gives now.
    const engine::DateTime latest = event->DateEnd - engine::TimeSpan(KGameSettings::ReJcDoubleBoosterDuration);
    if (t > event->DateEnd)
        ActivationTime = now.Ticks();
    else if (t > latest)
        ActivationTime = latest.Ticks();
    else
        ActivationTime = t.Ticks();
}

void ReJcDoubleBoosterCore::EndCuzJcExitedRanking() {
    if (const auto& event = KPlayer::RankingEvent) event->SaveJCstate(State::Ended, false);
}
