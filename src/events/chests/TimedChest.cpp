/*
 * Runs the life of a chest held in one record: a JSON record is taken in under the version rule,
 * started at its first splash, and later claimed or reset. The duration marks the stage: a real
 * span while the chest waits, Zero once started, MinValue after a reset. Changes are made on the
 * cached record and then passed to SetEventData, which stores them. Derived classes supply goal,
 * progress, reward and reports through the virtual hooks.
 */
#include "events/chests/TimedChest.h"

#include <type_traits>

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "events/chests/CCData.h"
#include "events/chests/SCData.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"
#include "shell/popups/UserJourneyHelper.h"
#include "shop/KShopController.h"

template <class Data>
TimedChest<Data>::TimedChest(const Kind& kind) : record_(kind.recordName, kind.get, kind.set), kind_(kind) {
    record_.Get();
}

template <class Data>
void TimedChest<Data>::SetEventData(const std::string& json) {
    auto parsed = ChestRecordStore<Data>::Parse(json);
    // Parse can give nothing in two ways: an error, logged when the kind has a log name, and an
    // empty result, dropped without a log entry below.
    if (!parsed) {
        if (kind_.serverLogName)
            KDebug::Log(std::string(kind_.serverLogName) + " string: exception while deserializing object " +
                        parsed.error());
        return;
    }
    if (!*parsed) return;
    const Data& incoming = **parsed;
    const auto& stored = record_.Get();
    const bool storedJourneyRuns = stored && stored->isUserJourney && IsActive();
    if (!ChestRecordStore<Data>::AcceptsServerRecord(incoming.isUserJourney, incoming.version, stored,
                                                     stored ? stored->version : 0, storedJourneyRuns))
        return;
    SetEventData(incoming);
}

template <class Data>
bool TimedChest<Data>::IsActive() {
    const auto& data = record_.Get();
    if (!data) return false;
    if (data->isUserJourney) return true;
    const engine::DateTime now = TimeProvider::Current().Now();
    // Both bounds count as inside the window. With afterLevelPassed at 20, a player with 19 scored
    // levels is refused and one with 20 is let in.
    if (data->startTime > now || data->endTime < now) return false;
    return KPlayer::GetLevelScoresCount() >= data->afterLevelPassed;
}

template <class Data>
bool TimedChest<Data>::IsActive(const std::optional<Data>& data) {
    // The order of the tests matters: an unreachable goal rules the chest out first, then a met
    // goal keeps it active even after its window has closed. The -10000 left by a reset cannot
    // meet a positive goal.
    if (!data || NotEnoughToStart(Goal(*data))) return false;
    if (Progress(*data) >= Goal(*data)) return true;
    const auto& cached = record_.Get();
    if (cached && cached->isUserJourney) return true;
    const engine::DateTime now = TimeProvider::Current().Now();
    if (data->startTime > now || data->endTime < now) return false;
    return KPlayer::GetLevelScoresCount() >= data->afterLevelPassed;
}

template <class Data>
engine::TimeSpan TimedChest<Data>::EndsIn() {
    const auto& data = record_.Get();
    if (!data) return engine::TimeSpan::Zero;
    return TimeProvider::Current().Now() - data->endTime;
}

template <class Data>
void TimedChest<Data>::ClaimReward(const Data& data, engine::GameObject* chestButton) {
    // The reward is granted before ResetEvent, which overwrites the record's progress and window.
    KShopController::ClaimRewards(RewardsToGrant(data), kind_.eventName, kind_.eventName);
    KSaveLoad::SaveData(kind_.eventName, std::nullopt);
    if (chestButton) chestButton->SetActive(false);
    ResetEvent();
    HideSidebarEntry();
}

template <class Data>
int32_t TimedChest<Data>::GetMinlevel() {
    constexpr int32_t kJourneyLevel = 11;
    const auto& data = record_.Get();
    // With a record level of 20, a player at 10 scored levels gets 11 and a player at 15 gets 20.
    if (!data || data->isUserJourney || KPlayer::GetLevelScoresCount() < kJourneyLevel) return kJourneyLevel;
    return data->afterLevelPassed;
}

template <class Data>
bool TimedChest<Data>::IsUserJourney() {
    if (!IsActive()) return false;
    const auto& data = record_.Get();
    return data && data->isUserJourney;
}

template <class Data>
bool TimedChest<Data>::IsSplashPopupShown(const std::optional<Data>& data) {
    return data && data->duration == engine::TimeSpan::Zero;
}

template <class Data>
bool TimedChest<Data>::ShowSplashPopup() {
    auto& data = record_.Get();
    if (!data || data->duration == engine::TimeSpan::Zero) return false;
    if (data->isUserJourney) return UserJourneyHelper::CharmedChestStarChestSplashPopup();
    const int32_t scored = KPlayer::GetLevelScoresCount();
    if (!data->reward || KMetaData::GetNumberOfAllLevels() < scored) return false;
    // The timer starts at the first sight, not at the window's start.
    data->endTime = TimeProvider::Current().Now() + data->duration;
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(kind_.splash);
    OnStart(*data, scored);
    // Read before the duration is zeroed below, or the start would be reported with 0 seconds; a
    // two-day chest gives 172800.
    const auto seconds = static_cast<int32_t>(data->duration.TotalSeconds());
    data->duration = engine::TimeSpan::Zero;
    // data refers to the cached record itself, so a copy is handed over rather than a reference to
    // the object being replaced.
    const Data started = *data;
    SetEventData(started);
    ReportStart(scored, seconds, started.version);
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", kind_.eventName, started.version, 0,
                                                       started.isUserJourney, "",
                                                       pipeline->GetGroupId("", -1)));
    return true;
}

template <class Data>
void TimedChest<Data>::ResetEvent() {
    auto& data = record_.Get();
    if (!data) return;
    constexpr int32_t kReset = -10000;
    // The two records name their progress differently. The explicit reference return type lets the
    // assignment below write into the record, not into a copy.
    int32_t& progress = [&]() -> int32_t& {
        if constexpr (std::is_same_v<Data, SCData>)
            return data->starsCollected;
        else
            return data->levelsPassed;
    }();
    // Progress already at -10000 means the end was reported, so a second reset rewrites the fields
    // without reporting again.
    if (progress != kReset) {
        // A duration of the smallest span belongs to a chest already reset; it has no start.
        int32_t seconds = 0;
        if (data->duration != engine::TimeSpan::MinValue && data->endTime != engine::DateTime::MinValue)
            seconds = static_cast<int32_t>(
                (TimeProvider::Current().Now() - (data->endTime - data->duration)).TotalSeconds());
        // Both reports read the record as it ran, so they must come before the fields are cleared.
        ReportEnd(*data, seconds);
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", kind_.eventName, data->isUserJourney,
                                                         "", 0, 0, 0, pipeline->GetGroupId("", -1), 0));
    }
    data->startTime = engine::DateTime::MinValue;
    data->endTime = engine::DateTime::MinValue;
    data->duration = engine::TimeSpan::MinValue;
    progress = kReset;
    // IsActive accepts a journey record without looking at its window, so the smallest dates alone
    // would not end it.
    data->isUserJourney = false;
    data->timeBeforeEndNotification = engine::TimeSpan::Zero;
    if constexpr (std::is_same_v<Data, SCData>) data->levelsPassedOnEventStart = 0;
    const Data reset = *data;
    SetEventData(reset);
}

// The member definitions live in this source file, so a further record type needs its own
// instantiation here to link.
template class TimedChest<CCData>;
template class TimedChest<SCData>;
