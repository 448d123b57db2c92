/*
 * Starts the two chests by taking their event data, checking it with CanStart and storing it back
 * with a duration of zero. The splash is queued after both have started. Each start is also
 * reported to analytics when the controller exists.
 */
#include "shell/popups/UserJourneyHelper.h"

#include "analytics/KAnalyticsController.h"
#include "engine/TimeSpan.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

// A chest can start when it has not started yet, has something to give and levels are left.
template <class Data>
bool CanStart(const std::optional<Data>& data, int32_t scoredLevels) {
    // A zero duration is the mark of a chest already started, which the two Activate methods set
    // themselves.
    if (!data || data->duration == engine::TimeSpan::Zero || !data->reward) return false;
    return scoredLevels <= KMetaData::GetNumberOfAllLevels();
}

}  // namespace

bool UserJourneyHelper::CharmedChestStarChestSplashPopup() {
    if (!ActivateCharmed(CharmedChest::Instance().GetEventData())) return false;
    // Reached once the charmed chest has started; a failure here does not undo that start.
    if (!ActivateStar(StarChest::Instance().GetEventData())) return false;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupStarCharmedChestSplashUserJourney);
    return true;
}

bool UserJourneyHelper::ActivateCharmed(std::optional<CCData> eventData) {
    const int32_t scored = KPlayer::GetLevelScoresCount();
    if (!CanStart(eventData, scored)) return false;
    // The parameter is a copy, so the mark takes effect through SetEventData below. Without it
    // CanStart would let the same chest start again.
    eventData->duration = engine::TimeSpan::Zero;
    CharmedChest::Instance().SetEventData(*eventData);
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvCharmedChestStart(scored, 0, eventData->version);
    return true;
}

bool UserJourneyHelper::ActivateStar(std::optional<SCData> eventData) {
    const int32_t scored = KPlayer::GetLevelScoresCount();
    if (!CanStart(eventData, scored)) return false;
    // With 12 scored levels the star chest keeps 12 as its starting point, and the same count goes
    // to analytics.
    eventData->levelsPassedOnEventStart = scored;
    eventData->duration = engine::TimeSpan::Zero;
    StarChest::Instance().SetEventData(*eventData);
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvStarChestStart(scored, 0, eventData->version);
    return true;
}
