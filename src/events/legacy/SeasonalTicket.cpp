/*
 * Keeps the season ticket's record: loads and saves it, starts it when its window and the player's
 * level allow, works out which levels count towards it, and ends it. CanEventStart() is the gate
 * before StartEvent(), which sets the level range and then stores and announces the start.
 * UpdateAndCheckActiveStatus() is the shared check afterwards; it ends a started ticket once the
 * season is over or once the track is finished and its rewards are claimed.
 */
#include "events/legacy/SeasonalTicket.h"

#include <algorithm>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/seasonalticket/SeasonalTicketRemote.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkinEvent.h"

int32_t SeasonalTicket::LevelData::LevelsLeftToPlay() {
    // New levels the player has not reached yet, capped at `playableLevels`; a player beyond the
    // end of the level table gets 0.
    const int32_t left = KMetaData::GetNumberOfAllLevels() - KPlayer::GetLevelScoresCount();
    return left < 0 ? 0 : std::min(playableLevels, left);
}

void SeasonalTicket::LevelData::CalculatePlayableLevels() {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    if (all <= 0) return;  // the level table is not loaded yet
    const int32_t done = KPlayer::GetLevelScoresCount();
    const int32_t left = LevelsLeftToPlay();
    if (left > 0) {
        // This is the part of `playableLevels` that new levels cannot cover. With 1000 levels, 950
        // done and 100 playable, `left` is 50, so this is 50 and the range is 951 to 1000.
        remainingLevels = playableLevels - left;
        firstLevel = done + 1;
        lastLevel = std::min(done + playableLevels, all);
    } else {
        // With no new levels left, the range goes back over old ones and still spans
        // `playableLevels` levels. With 1000 levels, 100 playable and 100 to go back, it is 901 to
        // 1000.
        firstLevel = all - levelsToGoBack + 1;
        lastLevel = all + playableLevels - levelsToGoBack;
    }
}

void SeasonalTicket::LevelData::FixUpLevelRange() {
    // Widens a range of exactly 50 levels to 100 and leaves other lengths alone, so repeated calls
    // change nothing more. 201 to 250 becomes 201 to 300, or 181 to 280 when the table stops at
    // 280.
    if (lastLevel != firstLevel + 49) return;
    lastLevel += 50;
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    if (lastLevel > all) {
        firstLevel = all - 99;
        lastLevel = all;
    }
}

std::string SeasonalTicket::GetPlayerPrefsData() {
    return KPlayerPrefs::GetString(eventDataKey, "", true);
}

void SeasonalTicket::SetPlayerPrefsData(const std::string& text) {
    KPlayerPrefs::SetString(eventDataKey, text, true);
}

SeasonalTicket SeasonalTicket::LoadEventFromPlayerPrefs() {
    SeasonalTicket event;
    const std::string stored = GetPlayerPrefsData();
    if (!stored.empty()) {
        auto parsed = engine::JsonRecord::Parse<SeasonalTicket>(stored);
        if (parsed)
            event = std::move(*parsed);
        else
            engine::Log::Error("The season ticket's stored record does not read: " + parsed.error());
    }
    // The ticket ends with its activation window, so this replaces whatever end the stored record
    // carried.
    event.eventEndTime = event.activationEndTime;
    return event;
}

void SeasonalTicket::SaveEventToPlayerPrefs() const {
    SetPlayerPrefsData(engine::JsonRecord::ToText(*this));
}

void SeasonalTicket::LoadSeasonalTicketData(bool clearExistingData) {
    KPlayer::ClearCachedSkin(KSkinEvent::SeasonalTicket);
    if (KDBWebService* client = KDBWebService::Instance())
        client->GetSeasonalTicketData(clearExistingData, false);
}

bool SeasonalTicket::IsTimeForEventToStart() const {
    return TimeProvider::Current().UtcNow() > activationStartTime;
}

bool SeasonalTicket::IsEventExpired() const {
    return TimeProvider::Current().UtcNow() > activationEndTime;
}

bool SeasonalTicket::CanEventStart() {
    // UpdateAndCheckActiveStatus() stands last because it changes `isActive` and may widen the
    // level range; short-circuiting keeps it from running until the other conditions hold.
    return seasonalticket::IsRemoteDataReceived() && !isStarted && IsTimeForEventToStart() &&
           KPlayer::GetLevelScoresCount() >= minLevel && UpdateAndCheckActiveStatus();
}

void SeasonalTicket::StartEvent() {
    seasonalTicketData.levelData.CalculatePlayableLevels();
    // A ticket of an earlier season keeps its progress and takes this season's number.
    seasonalTicketData.versionNumber = versionNumber;
    EventStarted();
}

void SeasonalTicket::EventStarted() {
    isStarted = true;
    timeStarted = TimeProvider::Current().Now();
    // The old flags must be cleared before the check below, since a leftover `hasEnded` would make
    // it mark the new run inactive.
    isCompleted = false;
    hasEnded = false;
    UpdateAndCheckActiveStatus();
    // Saved before listeners and the popup, so the start is already on the device when they react.
    SaveEventToPlayerPrefs();
    OnEventStart.Invoke(*this);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupSeasonalTicketStart);
}

bool SeasonalTicket::UpdateAndCheckActiveStatus() {
    if (!hasEnded && !IsEventExpired()) {
        // A finished track alone does not end the ticket; it stays active until the reached
        // rewards are claimed.
        isActive = !IsEventProgressCompleted() || HasUnclaimedRewards();
        if (isActive) {
            seasonalTicketData.levelData.FixUpLevelRange();
            return true;
        }
    } else {
        isActive = false;
    }
    // Reached when the ticket has run out or nothing is left to do. The two flags keep a ticket
    // that never started from ending, and a started one from ending twice.
    if (isStarted && !hasEnded) EndEvent();
    return isActive;
}

void SeasonalTicket::EndEvent() {
    // Set before the listeners run, so one that checks the status again does not end the ticket a
    // second time.
    hasEnded = true;
    isActive = false;
    SaveEventToPlayerPrefs();
    OnEventEnd.Invoke(*this);
}

bool SeasonalTicket::IsEventProgressCompleted() const {
    const auto& track = IsTicketActive() ? ticketRewards : freeRewards;
    // Reward levels count from 0, so a track of 10 rewards is complete at level 9. The ticket
    // track decides while the ticket is active, the free one otherwise.
    return seasonalTicketData.currentRewardLevel >= static_cast<int32_t>(track.size()) - 1;
}

bool SeasonalTicket::HasUnclaimedRewards() const {
    // Level 3 means rewards 0 to 3 are reached, so each list needs at least 4 claims before
    // nothing is open. A negative level is treated as 0.
    const auto reached = static_cast<size_t>(std::max(seasonalTicketData.currentRewardLevel, 0));
    return seasonalTicketData.claimedTicketRewardIndexes.size() <= reached ||
           seasonalTicketData.claimedFreeRewardIndexes.size() <= reached;
}

void SeasonalTicket::CheckLevelProgress() const {
    const int32_t stage = seasonalTicketData.currentRewardLevel;
    // Stops when there is no next stage to compare with, which also keeps the index below in
    // range.
    if (stage < 0 || stage + 1 >= static_cast<int32_t>(specialItemsByStages.size())) return;
    // The threshold is that of the next stage. With stages of 0, 10 and 25 items, a player on
    // stage 1 needs 25 in total before the popup is queued. The stage itself is not raised here.
    if (seasonalTicketData.levelData.GetTotalSpecialItemCount() < specialItemsByStages[stage + 1]) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupSeasonalTicketMain);
}
