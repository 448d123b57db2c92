/*
 * Runs the seasonal ticket event from start to end: it decides when the season may start, tracks
 * its reward stages, hands out rewards and ends it. Two records carry the state: the
 * SeasonalTicket object holds the schedule and reward tracks, while the shared seasonalTicketData
 * holds the player's stage, claims and level window. Most changes alter that shared record and
 * then call SaveSeasonalTicketData, which writes it to the player prefs and the web service.
 * UpdateAndCheckActiveStatus is the hub: it recomputes isActive and, once a started season goes
 * inactive, runs EndEvent. Popups are requested through the popup controller and skipped when
 * there is none.
 */
#include "events/seasonticket/SeasonalTicket.h"

#include <algorithm>
#include <map>

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/render/Sprite.h"
#include "events/razoraviver/BeastData.h"
#include "events/razoraviver/BeastTypes.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "liveops/LiveOpsService.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/KSkinEvent.h"
#include "shop/ShopManager.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;

// Ticket rewards of the creature type carry an evolution stage in their amount, so this is the
// amount that CheckWildWonderReward compares against.
constexpr int32_t kAdult = static_cast<int32_t>(EvolutionStage::Adult);

// Queues a popup; without a controller the request is dropped silently, so callers must not rely
// on it having been shown.
void Later(PopupType type, Extensions::Parameters params = {}) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(type, std::move(params));
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int32_t Count(const std::vector<int32_t>& list) { return static_cast<int32_t>(list.size()); }

}  // namespace

// ---- The level window ----

int32_t SeasonalTicketLevelData::LevelsLeftToPlay() {
    // The score count can exceed the number of levels, hence the floor at zero. The result never
    // exceeds playableLevels, which keeps remainingLevels in CalculatePlayableLevels from going
    // negative.
    const int32_t left = KMetaData::GetNumberOfAllLevels() - KPlayer::GetLevelScoresCount();
    return left < 0 ? 0 : std::min(playableLevels, left);
}

// The window reaches back further than this game has levels, so its first level is kept at 1:
// a window starting below 1 names levels that do not exist.
void SeasonalTicketLevelData::CalculatePlayableLevels() {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    // With no levels known the old window stays as it is.
    if (all <= 0) return;
    const int32_t done = KPlayer::GetLevelScoresCount();
    const int32_t left = LevelsLeftToPlay();
    if (left > 0) {
        // Keeps the shortfall for RecalculateLevels to hand out later. With playableLevels at 100,
        // 500 levels and 460 done, left is 40, so the window is 461 to 500 and 60 levels are still
        // owed.
        remainingLevels = playableLevels - left;
        firstLevel = done + 1;
        lastLevel = std::min(done + playableLevels, all);
    } else {
        // Nothing new is left to play, so the whole window lies on levels already passed. With 500
        // levels, levelsToGoBack at 150 and playableLevels at 100 it runs from 351 to 450, which
        // is 100 levels.
        firstLevel = std::max(1, all - levelsToGoBack + 1);
        lastLevel = std::max(firstLevel, all + playableLevels - levelsToGoBack);
    }
}

// Gives the player the levels owed from a window that ran into the end of the game. With 500
// levels, levelsToGoBack at 150 and 60 owed, the new window is 350 to 409, exactly 60 levels.
// Clearing remainingLevels makes this happen once per calculation; a second call returns at the
// first line.
void SeasonalTicketLevelData::RecalculateLevels() {
    if (remainingLevels < 1) return;
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    firstLevel = std::max(1, all - levelsToGoBack);
    lastLevel = std::max(firstLevel, all + remainingLevels - levelsToGoBack - 1);
    remainingLevels = 0;
}

// A level with no entry and a level stored as 0 (tried but not completed) both count as still to
// play. When the whole window is completed the result is lastLevel + 1, which lies outside the
// window, so callers must be ready for it.
int32_t SeasonalTicketLevelData::NextLevelToPlay() const {
    for (int32_t level = firstLevel; level <= lastLevel; ++level) {
        auto found = levelProgress.find(level);
        if (found == levelProgress.end() || found->second == 0) return level;
    }
    return lastLevel + 1;
}

// Stores one of three values per level: 0 for tried without success, 1 for completed after an
// earlier failure, 2 for completed with no failure recorded before. A value of 1 or 2 is final
// here: neither a later loss nor a replay changes it. Levels outside the window are ignored.
void SeasonalTicketLevelData::LevelPlayed(int32_t level, bool completed) {
    if (!IsSeasonalTicketLevel(level)) return;
    auto found = levelProgress.find(level);
    if (completed) {
        if (found == levelProgress.end())
            levelProgress[level] = 2;
        else if (found->second == 0)
            found->second = 1;
    } else if (found == levelProgress.end()) {
        levelProgress[level] = 0;
    }
    if (KDebug::isKumbaDebugActive) specialItemCount = GetTotalSpecialItemCount();
    // This must follow the recording above, because it may move the window away from the level
    // just played. It must also come before the save, so that the new window is stored.
    if (level == KMetaData::GetNumberOfAllLevels()) RecalculateLevels();
    if (SeasonalTicket::Current()) SeasonalTicket::SaveSeasonalTicketData();
}

// ---- The season record ----

SeasonalTicket::SeasonalTicket() {
    // The start lies at the far end of time and the end at the beginning, so a record that was
    // never filled in can neither start nor pass as running: IsTimeForEventToStart is false and
    // IsEventExpired is true.
    liveEventType = LiveEventType::SeasonalTicket;
    activationStartTime = engine::DateTime::MaxValue;
    activationEndTime = engine::DateTime::MinValue;
    minLevel = KMetaData::seasonalTicketMinLevel;
}

// The pointer is borrowed from the live-ops service and is null without a service or a season.
// SetTestEvent replaces the object behind it, so do not keep it across that call.
SeasonalTicket* SeasonalTicket::Current() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    return liveOps ? liveOps->seasonalTicket.get() : nullptr;
}

std::string SeasonalTicket::GetPlayerPrefsData() { return KPlayerPrefs::GetString(eventDataKey, "", true); }

void SeasonalTicket::SetPlayerPrefsData(const std::string& text) { KPlayerPrefs::SetString(eventDataKey, text, true); }

// Empty text means no record and is not logged; text that fails to parse is logged. Both give
// nullopt, which the callers here turn into a default season.
std::optional<SeasonalTicket> SeasonalTicket::Parse(const std::string& json) {
    if (json.empty()) return std::nullopt;
    auto parsed = engine::JsonRecord::Parse<SeasonalTicket>(json);
    if (!parsed) {
        engine::Log::Error("The season ticket's record does not read: " + parsed.error());
        return std::nullopt;
    }
    return std::move(*parsed);
}

SeasonalTicket SeasonalTicket::LoadEventFromPlayerPrefs() {
    SeasonalTicket event = Parse(GetPlayerPrefsData()).value_or(SeasonalTicket{});
    // The end time is taken from the activation window on each load, so whatever the stored record
    // held for eventEndTime is overridden.
    event.eventEndTime = event.activationEndTime;
    return event;
}

void SeasonalTicket::SaveEventToPlayerPrefs() const { SetPlayerPrefsData(engine::JsonRecord::ToText(*this)); }

// Builds a season around the current moment, open since yesterday and closing tomorrow, with no
// level requirement. Stored fields such as the reward tracks are kept when a record exists.
void SeasonalTicket::SetTestEvent() {
    SeasonalTicket test = Parse(GetPlayerPrefsData()).value_or(SeasonalTicket{});
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    test.activationStartTime = now.AddDays(-1);
    test.activationEndTime = now.AddDays(1);
    test.minLevel = 0;
    test.durationHours = 48;
    test.SaveEventToPlayerPrefs();
    // Raised after the save, so the text just written to the prefs keeps the old number while the
    // text handed to live ops carries the next one.
    test.versionNumber += 1;
    LiveOpsService* liveOps = LiveOpsService::Instance();
    if (!liveOps) return;
    liveOps->SetLegacyLiveOpsData(engine::JsonRecord::ToText(test), LiveEventType::SeasonalTicket);
    liveOps->seasonalTicket = std::make_shared<SeasonalTicket>(LoadEventFromPlayerPrefs());
}

// ---- The ticket data ----

void SeasonalTicket::LoadSeasonalTicketData(bool clearExistingData) {
    KPlayer::ClearCachedSkin(KSkinEvent::SeasonalTicket);
    // Without a web service nothing is requested here, and seasonalTicketData stays as it was.
    if (KDBWebService* client = KDBWebService::Instance()) client->GetSeasonalTicketData(clearExistingData, false);
}

SeasonalTicketData SeasonalTicket::GetSeasonalTicketDataLocal() {
    const std::string stored = KPlayerPrefs::GetSeasonalTicketData();
    if (stored.empty()) return SeasonalTicketData{};
    auto record = engine::JsonRecord::Parse<SeasonalTicketData>(stored);
    if (!record) {
        KDebug::LogError("SeasonalTicket: the stored ticket data does not read: " + record.error());
        return SeasonalTicketData{};
    }
    return std::move(*record);
}

// Installs a loaded record as the shared one. If it belongs to another season than the current
// one, it is replaced by an empty record with the current number, which is saved at once; progress
// and claims from the other season are dropped. With no current season the data is accepted
// whatever its number.
void SeasonalTicket::SetSeasonalTicketData(std::optional<SeasonalTicketData> data) {
    SeasonalTicket* event = Current();
    if (data && event && data->versionNumber != event->versionNumber) {
        seasonalTicketData = SeasonalTicketData(event->versionNumber);
        SaveSeasonalTicketData();
        return;
    }
    seasonalTicketData = data ? std::move(*data) : SeasonalTicketData{};
    // Reapplies the raised life limit after a load. Passing false means this is no purchase, so
    // the player's lives are not refilled.
    if (event && event->IsTicketActive()) event->ActivateSeasonalTicket(false);
}

void SeasonalTicket::SetLocalSeasonalTicketData(bool clearExistingData) {
    SeasonalTicketData local = GetSeasonalTicketDataLocal();
    // Cleared before it is handed on, so that the season check and the reactivation of the ticket
    // work on the cleared record.
    if (clearExistingData) local.ClearData();
    SetSeasonalTicketData(std::move(local));
}

// Stamps the time first so that it is part of the text, then writes the same text to the prefs and
// the web service. Without data it does nothing, so an empty state never overwrites a stored one.
void SeasonalTicket::SaveSeasonalTicketData() {
    if (!seasonalTicketData) return;
    seasonalTicketData->timeSaved = TimeProvider::Current().UtcNow();
    const std::string text = engine::JsonRecord::ToText(*seasonalTicketData);
    KPlayerPrefs::SetSeasonalTicketData(text);
    if (KDBWebService* client = KDBWebService::Instance()) client->SetSeasonalTicketData(text);
}

SeasonalTicketTutorialPhase SeasonalTicket::GetCurrentTutorialPhase() const {
    return seasonalTicketData ? seasonalTicketData->currentTutorialPhase : SeasonalTicketTutorialPhase::FirstStage;
}

// Saves right away, so a restart picks the tutorial up at this phase.
void SeasonalTicket::StartTutorial(SeasonalTicketTutorialPhase phase) {
    if (!seasonalTicketData) return;
    seasonalTicketData->currentTutorialPhase = phase;
    SaveSeasonalTicketData();
}

// ---- Its course ----

bool SeasonalTicket::IsTimeForEventToStart() const { return TimeProvider::Current().UtcNow() > activationStartTime; }

bool SeasonalTicket::IsEventExpired() const { return TimeProvider::Current().UtcNow() > activationEndTime; }

bool SeasonalTicket::CanEventStart() {
    // The status check must stay last because it writes isActive and may widen the level window.
    // As isStarted is already known to be false when it runs, it cannot trigger EndEvent from
    // here.
    return isRemoteDataReceived && !isStarted && IsTimeForEventToStart() &&
           KPlayer::GetLevelScoresCount() >= minLevel && UpdateAndCheckActiveStatus();
}

void SeasonalTicket::StartEvent() {
    const int32_t season = versionNumber;
    if (!seasonalTicketData) seasonalTicketData = SeasonalTicketData(season);
    // The window is worked out from the player's progress at this moment, and EventStarted then
    // saves it together with the season number.
    seasonalTicketData->levelData.CalculatePlayableLevels();
    // A ticket of an earlier season keeps its progress and takes this season's number.
    seasonalTicketData->versionNumber = season;
    EventStarted();
}

// The flags are reset before the status check because a leftover hasEnded would force the season
// inactive. Both records are saved before OnEventStart fires, so listeners find the started season
// already stored.
void SeasonalTicket::EventStarted() {
    isStarted = true;
    timeStarted = TimeProvider::Current().Now();
    isCompleted = false;
    hasEnded = false;
    UpdateAndCheckActiveStatus();
    SaveSeasonalTicketData();
    SaveEventToPlayerPrefs();
    OnEventStart.Invoke(*this);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvSeasonalTicketStarted(versionNumber);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", "SeasonalTicket", versionNumber, 0, false, "",
                                                       pipeline->GetGroupId("", -1)));
    Later(PopupType::PopupSeasonalTicketStart);
}

// Recomputes isActive and returns it. An ended or expired season is inactive, an unfinished one is
// active, and a finished one stays active while rewards are unclaimed. This is more than a query:
// the first inactive result after the start ends the season, and hasEnded keeps that from
// happening again.
bool SeasonalTicket::UpdateAndCheckActiveStatus() {
    if (hasEnded || IsEventExpired()) {
        isActive = false;
    } else if (!IsEventProgressCompleted()) {
        isActive = true;
    } else {
        isActive = HasUnclaimedRewards();
    }
    if (isActive) {
        // FixUpLevelRange: a stored 50-level window grows to the current length.
        if (seasonalTicketData) {
            SeasonalTicketLevelData& levels = seasonalTicketData->levelData;
            // A difference of 49 means 50 levels, both ends included. A window of 101 to 150
            // becomes 101 to 200. With 500 levels, 431 to 480 would reach 530, so it is moved to
            // 401 to 500 instead. The change stays in memory until the next save.
            if (levels.lastLevel == levels.firstLevel + 49) {
                levels.lastLevel += 50;
                const int32_t all = KMetaData::GetNumberOfAllLevels();
                if (levels.lastLevel > all) {
                    levels.firstLevel = std::max(1, all - 99);
                    levels.lastLevel = all;
                }
            }
        }
        return true;
    }
    if (isStarted && !hasEnded) EndEvent();
    return isActive;
}

// Sets hasEnded first, so that a status check made by a listener cannot enter here again. The life
// limit is restored before the record is saved and OnEventEnd fires.
void SeasonalTicket::EndEvent() {
    hasEnded = true;
    isActive = false;
    CheckIsEventComplete();
    DeactivateSeasonalTicket();
    SaveEventToPlayerPrefs();
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", "SeasonalTicket", false, "", 0, 0, 0,
                                                     pipeline->GetGroupId("", -1), 0));
    OnEventEnd.Invoke(*this);
}

// The flag alone is not enough: the data must also carry this season's number, so a ticket from
// another season does not count.
bool SeasonalTicket::IsTicketActive() const {
    return seasonalTicketData && seasonalTicketData->isTicketActive && seasonalTicketData->versionNumber == versionNumber;
}

bool SeasonalTicket::IsEventProgressCompleted() const {
    if (!seasonalTicketData) return false;
    // The ticket decides which track is measured. Stages count from 0, so a track of ten rewards
    // is complete at stage 9.
    const auto& track = IsTicketActive() ? ticketRewards : freeRewards;
    return seasonalTicketData->currentRewardLevel >= static_cast<int32_t>(track.size()) - 1;
}

bool SeasonalTicket::HasUnclaimedRewards() const {
    if (!seasonalTicketData) return false;
    const int32_t reached = seasonalTicketData->currentRewardLevel;
    // Reaching stage 4 opens stages 0 to 4, so a list needs five entries to be complete; this
    // relies on each stage being listed once. Both tracks are counted whether or not the ticket is
    // active, so unclaimed ticket rewards keep a finished season open for a player without a
    // ticket.
    return Count(seasonalTicketData->claimedTicketRewardIndexes) <= reached ||
           Count(seasonalTicketData->claimedFreeRewardIndexes) <= reached;
}

// The grace time after the end, meant for those who still have stages or claims open. With
// durationHours at 48 it closes two days after activationEndTime; a player who has finished and
// claimed everything gets none.
bool SeasonalTicket::IsEventInPostEndPeriod() const {
    const engine::DateTime now = TimeProvider::Current().UtcNow();
    return IsEventExpired() && !(IsEventProgressCompleted() && !HasUnclaimedRewards()) &&
           now < activationEndTime.AddHours(durationHours);
}

bool SeasonalTicket::IsEventActiveInScene() const {
    return isStarted &&
           (isActive || IsEventInPostEndPeriod() || (IsEventProgressCompleted() && HasUnclaimedRewards()));
}

engine::TimeSpan SeasonalTicket::RemainingTime() const { return activationEndTime - TimeProvider::Current().UtcNow(); }

std::string SeasonalTicket::GetSeasonalTicketCurrencyName() {
    switch (KGameSettings::Skin) {
        case KSpecialSkinEdition::SkinType::WINTER: return "SnowFlake";
        case KSpecialSkinEdition::SkinType::VALENTINES: return "Rose";
        case KSpecialSkinEdition::SkinType::EASTER: return "Bunny";
        case KSpecialSkinEdition::SkinType::LIORAS_BIRTHDAY: return "Hat";
        default: return "SeasonalTicketDefaultCurrency";
    }
}

bool SeasonalTicket::HasProgressFor(int32_t level) const {
    if (!seasonalTicketData) return false;
    const auto& progress = seasonalTicketData->levelData.levelProgress;
    auto found = progress.find(level);
    // An entry of 0 is a failed try and does not count as progress.
    return found != progress.end() && found->second > 0;
}

int32_t SeasonalTicket::LastStage() const {
    return specialItemsByStages.empty() ? 0 : static_cast<int32_t>(specialItemsByStages.size()) - 1;
}

// ---- Stages, claims and the ticket ----

void SeasonalTicket::RefreshLivesAndSave() const {
    if (KSceneMap* map = KSceneMap::instance.get())
        if (LivesText* lives = map->lives.get()) lives->Text(std::to_string(KPlayer::GetPlayerLives()));
    KSaveLoad::SaveDataAfterLevel("Seasonal Ticket Save", false);
}

// Serves both a purchase and the reapplying of a ticket after each load, so repeated calls must do
// no harm: the life limit is changed only when it differs, and the season number is added only
// once.
void SeasonalTicket::ActivateSeasonalTicket(bool purchase) {
    if (!seasonalTicketData) seasonalTicketData = SeasonalTicketData(versionNumber);
    SeasonalTicketData& data = *seasonalTicketData;
    data.isTicketActive = true;
    // The first ticket reward counts as claimed with the activation itself, so ClaimAllRewards
    // will skip stage 0 of the ticket track.
    data.AddClaimedTicketReward(0);
    if (isStarted && isActive) {
        if (KPlayer::maxLives != bonusLives) {
            KPlayer::maxLives = bonusLives;
            // Only a purchase fills the lives; a reload would otherwise refill them on every start
            // of the game.
            if (purchase) KPlayer::SetPlayerLives(bonusLives, "Seasonal Ticket");
            isLifeBonusRewardUnlocked = true;
        }
        RefreshLivesAndSave();
    }
    if (!Contains(data.purchasedTickets, versionNumber)) data.purchasedTickets.push_back(versionNumber);
    SaveSeasonalTicketData();
}

// Takes back the life limit only if it is the raised one. The ticket flag stays set, so rewards of
// the ticket track can still be claimed after the season ends.
void SeasonalTicket::DeactivateSeasonalTicket() {
    if (KPlayer::maxLives == bonusLives) {
        KPlayer::maxLives = normalLives;
        KPlayer::SetPlayerLives(normalLives, "Seasonal Ticket end");
    }
    RefreshLivesAndSave();
}

void SeasonalTicket::CheckLevelProgress() const {
    if (!seasonalTicketData) return;
    const int32_t stage = seasonalTicketData->currentRewardLevel;
    // The last stage has no next threshold; this check also keeps the index stage + 1 inside the
    // list.
    if (stage < 0 || stage >= LastStage()) return;
    // With thresholds 0, 10 and 25, a player at stage 1 gets nothing at 24 items and the popup at
    // 25. The stage is not raised here; that is left to the popup when it opens.
    if (seasonalTicketData->levelData.GetTotalSpecialItemCount() < specialItemsByStages[stage + 1]) return;
    Later(PopupType::PopupSeasonalTicketMain);
}

// The claim is recorded first because the completion check counts the claimed stages. The status
// check comes last, after the save: claiming the final reward makes the season inactive, and
// EndEvent then runs from inside it.
void SeasonalTicket::ClaimReward(bool isFree, const Reward& reward, int32_t stage) {
    if (!seasonalTicketData) return;
    if (isFree)
        seasonalTicketData->AddClaimedFreeReward(stage);
    else
        seasonalTicketData->AddClaimedTicketReward(stage);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                             {std::vector<Reward>{reward}, true, std::string("seasonalTicket"), 1});
    CheckIsEventComplete();
    SaveSeasonalTicketData();
    UpdateAndCheckActiveStatus();
}

bool SeasonalTicket::CanClaimAnyRewards() const {
    if (!seasonalTicketData) return false;
    const int32_t reached = seasonalTicketData->currentRewardLevel;
    // Stage 0 alone does not make the free track claimable, while an active ticket has no such
    // condition. At stage 3 a track offers something until it has four claims.
    return (reached > 0 && Count(seasonalTicketData->claimedFreeRewardIndexes) <= reached) ||
           (IsTicketActive() && Count(seasonalTicketData->claimedTicketRewardIndexes) <= reached);
}

void SeasonalTicket::ClaimAllRewards() {
    if (!seasonalTicketData || !CanClaimAnyRewards()) return;
    SeasonalTicketData& data = *seasonalTicketData;
    const int32_t reached = data.currentRewardLevel;
    std::vector<Reward> collected;
    // Bounded by the track length as well as the stage, since the two tracks may differ in length.
    for (int32_t stage = 0; stage <= reached && stage < static_cast<int32_t>(freeRewards.size()); ++stage) {
        if (Contains(data.claimedFreeRewardIndexes, stage)) continue;
        data.AddClaimedFreeReward(stage);
        collected.push_back(freeRewards[static_cast<size_t>(stage)]);
    }
    if (IsTicketActive()) {
        std::vector<Reward> beasts;
        for (int32_t stage = 0; stage <= reached && stage < static_cast<int32_t>(ticketRewards.size()); ++stage) {
            if (Contains(data.claimedTicketRewardIndexes, stage)) continue;
            data.AddClaimedTicketReward(stage);
            const Reward& reward = ticketRewards[static_cast<size_t>(stage)];
            (reward.type == RewardType::RazoRaviver ? beasts : collected).push_back(reward);
        }
        CheckWildWonderReward(beasts);
    }
    std::vector<Reward> merged;
    for (const Reward& reward : collected) {
        // Joins rewards of one type into a single entry in order of first appearance, so amounts
        // of 50 and 100 of the same type show as one reward of 150.
        auto same = std::find_if(merged.begin(), merged.end(), [&](const Reward& r) { return r.type == reward.type; });
        if (same == merged.end())
            merged.push_back(Reward::AsStored(reward.type, reward.amount));
        else
            same->amount += reward.amount;
    }
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupDeepLinkReward, {merged, true, std::string("seasonalTicket"), 1});
    CheckIsEventComplete();
    SaveSeasonalTicketData();
}

// Announces completion once. isCompleted is set before the listeners run, so a listener that leads
// back here returns at the first line.
void SeasonalTicket::CheckIsEventComplete() {
    if (isCompleted || !IsEventProgressCompleted() || HasUnclaimedRewards()) return;
    isCompleted = true;
    Later(PopupType::PopupSeasonalTicketCongrats);
    OnEventComplete.Invoke(*this);
}

bool SeasonalTicket::CanExchangeGoldForProgress() const {
    return seasonalTicketData && !IsEventProgressCompleted() && IsEventInPostEndPeriod();
}

// Moves straight to the last stage of the player's track and leaves the claims alone, so the
// rewards of the skipped stages become claimable. No gold is taken here: goldCost is only reported
// to analytics.
void SeasonalTicket::ExchangeGoldForProgress(int32_t goldCost) {
    if (!seasonalTicketData) return;
    const auto& track = seasonalTicketData->isTicketActive ? ticketRewards : freeRewards;
    seasonalTicketData->currentRewardLevel = std::max(0, static_cast<int32_t>(track.size()) - 1);
    SaveSeasonalTicketData();
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvSeasonalTicketGoldExchanged(versionNumber, goldCost);
}

void SeasonalTicket::CheckWildWonderReward(const std::vector<Reward>& rewards) {
    if (!seasonalTicketData) return;
    for (const Reward& reward : rewards) {
        // Amounts are evolution stages, so the creature never moves backwards. At stage 2, a
        // reward of 1 is skipped and a reward of 3 raises it to 3.
        if (reward.amount < seasonalTicketData->beastEvolutionStage) continue;
        seasonalTicketData->beastEvolutionStage = reward.amount;
        if (reward.amount == kAdult) AddAdultBeast();
    }
}

void SeasonalTicket::AddAdultBeast() const {
    std::optional<RazoRaviverBeast> definition = FindRazoRaviverBeastReward();
    if (!definition) {
        engine::Log::Error("SeasonalTicket: the season's creature is not in the hatching event's catalogue");
        return;
    }
    // The hatching event's data may not have been loaded yet, and the creature needs its
    // collection to be added to.
    if (!RazoRaviver::beastData) RazoRaviver::beastData = RazoRaviver::GetBeastDataLocal();
    RazoRaviverBeast beast;
    beast.Init(*definition);
    // Set after Init, so that the adult stage holds whatever the catalogue definition says.
    beast.evolutionStage = EvolutionStage::Adult;
    RazoRaviver::beastData->beastiary.AddBeast(beast, true);
}

std::optional<RazoRaviverBeast> SeasonalTicket::FindRazoRaviverBeastReward() const {
    RazoRaviver* hatching = RazoRaviver::Current();
    // Stands in when no hatching event is running, so the catalogue can still be searched.
    RazoRaviver local;
    RazoRaviver& catalogue = hatching ? *hatching : local;
    if (!catalogue.AvailableBeastsLoaded()) catalogue.LoadAvailableBeasts();
    const RazoRaviverBeast* found = catalogue.FindAvailableBeast(static_cast<BeastType>(beastRewardType),
                                                                 static_cast<BeastSubType>(beastRewardSubtype));
    if (!found) return std::nullopt;
    // Returned as a copy because the pointer may lead into the local object, which is gone after
    // the return.
    return *found;
}

bool SeasonalTicket::IsRazoRaviverBeastRewardValid() const { return FindRazoRaviverBeastReward().has_value(); }

// Type, subtype and stage names are joined without separators, so the template names must follow
// exactly this order.
std::string SeasonalTicket::GetCurrentBeastTemplateName(int32_t stage) const {
    return std::string(RazoRaviver::resourcesPath) + "/Prefabs/Beasts/" +
           BeastNames::Of(static_cast<BeastType>(beastRewardType)) +
           BeastNames::Of(static_cast<BeastSubType>(beastRewardSubtype)) +
           BeastNames::Of(static_cast<EvolutionStage>(stage));
}

// Gives null after logging when the template does not exist, so callers must check the result
// before using it.
engine::GameObject* SeasonalTicket::GetCurrentBeastTemplate(int32_t stage, engine::GameObject* parent) const {
    const std::string name = GetCurrentBeastTemplateName(stage);
    if (!engine::Templates::Has(name)) {
        engine::Log::Error("SeasonalTicket: no creature template " + name);
        return nullptr;
    }
    return engine::Templates::Instantiate(name, parent);
}

std::shared_ptr<engine::Sprite> SeasonalTicket::GetCurrentBeastSprite(int32_t stage) const {
    return engine::Sprite::Load(std::string("Resources/") + RazoRaviver::resourcesPath + "/Sprites/" +
                                BeastNames::Of(static_cast<BeastType>(beastRewardType)) +
                                BeastNames::Of(static_cast<BeastSubType>(beastRewardSubtype)) +
                                BeastNames::Of(static_cast<EvolutionStage>(stage)));
}

// ---- Shop content ----

bool SeasonalTicket::IsAvailable() const { return isStarted && isActive && !IsTicketActive(); }

// Opens the ticket's info popup only; the ticket is activated elsewhere, through
// ActivateSeasonalTicket.
void SeasonalTicket::Buy() { ShopManager::OpenPopupFromShop(PopupType::PopupSeasonalTicketTicketInfo, {true}); }

void SeasonalTicket::ContentAfterPurchase() {
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNext(PopupType::PopupSeasonalTicketEnjoy);
}
