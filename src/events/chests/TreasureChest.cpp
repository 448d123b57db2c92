/*
 * Keeps the treasure chests' record from intake to reset. Server records and those built here
 * enter as JSON through the same version and window checks. ShowPopupForTheFirstTime then turns a
 * waiting record into a running one: the negative time becomes positive and the chests' level
 * steps become absolute scored-level counts. IsActive and GetMaxLevels work on those values, and
 * ResetEvent closes the window and makes the time negative again.
 */
#include "events/chests/TreasureChest.h"

#include <algorithm>

#include "analytics/EvEventEnded.h"
#include "analytics/EvEventStarted.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KQuestSidebarTimerData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

TreasureChest::TreasureChest()
    : record_("treasure chest", &KPlayerPrefs::GetTCData, &KPlayerPrefs::SetTCData) {
    record_.Get();
}

std::optional<TCData> TreasureChest::GetEventData() {
    return record_.Get();
}

void TreasureChest::SetEventData(const TCData& data) {
    record_.Set(data);
}

void TreasureChest::SetEventData(const std::string& json) {
    auto parsed = ChestRecordStore<TCData>::Parse(json);
    if (!parsed) {
        KDebug::Log("SetTreasureChestsData string: exception while deserializing object " + parsed.error());
        return;
    }
    // Without its window a record can be neither placed nor announced.
    if (!*parsed || !(*parsed)->workingData) return;
    const TCData& incoming = **parsed;
    const TCWorkingData& window = *incoming.workingData;
    const auto& stored = record_.Get();
    const int storedVersion = stored && stored->workingData ? stored->workingData->version : 0;
    // A stored journey counts as running only while IsActive still finds a chest with a goal of at
    // least 1.
    const bool storedJourneyRuns =
        stored && stored->workingData && stored->workingData->isUserJourney && IsActive();
    if (!ChestRecordStore<TCData>::AcceptsServerRecord(window.isUserJourney, window.version, stored,
                                                       storedVersion, storedJourneyRuns))
        return;
    const engine::DateTime now = TimeProvider::Current().Now();
    // A window from Monday to Wednesday is stored on Tuesday, only announced on Sunday before it,
    // and dropped on Thursday after it. Both bounds count as open.
    if (window.beginning <= now && now <= window.end)
        SetEventData(incoming);
    else if (window.beginning > now)
        KQuestSidebarTimerData::SetTreasureChestData(incoming);
}

bool TreasureChest::IsActive() {
    const auto& data = record_.Get();
    if (!data || !data->workingData) return false;
    const TCWorkingData& window = *data->workingData;
    if (!window.isUserJourney) {
        const engine::DateTime now = TimeProvider::Current().Now();
        // A time of zero or less means not started or already reset, so an open window alone does
        // not make the event active. Journey records skip this test and count as active even
        // before their start.
        if (window.beginning > now || window.end < now || window.time <= 0) return false;
    }
    // Claimed chests hold negative goals, so the event stops being active once the last one is
    // claimed, even inside its window.
    return std::any_of(data->chests.begin(), data->chests.end(),
                       [](const TCReward& chest) { return chest.levelsPassRequired >= 1; });
}

bool TreasureChest::IsUserJourney() {
    if (!IsActive()) return false;
    // IsActive has just established that the record and its window are present, so neither is
    // tested again.
    return record_.Get()->workingData->isUserJourney;
}

int32_t TreasureChest::GetMinlevel() {
    // At 2 scored levels the answer is 3; at 3 levels it is 25 unless the journey is active.
    if (IsUserJourney() || KPlayer::GetLevelScoresCount() < 3) return 3;
    return 25;
}

namespace {

// The three chests of the built records: unlimited lives each, gold in the later two.
TCData BuiltRecord(TCWorkingData window, int32_t firstLevels, bool withGold) {
    const UserJourneyConfig& journey = UserJourneyConfig::Current();
    TCData data;
    data.workingData = window;
    // Chests are appended in row order, and their levels are steps from the chest before. The
    // start adds them up in this order, so firstLevels of 1 opens the chests after 1, 4 and 6
    // levels.
    auto chest = [&](int32_t levels, int32_t lives, std::optional<int32_t> gold) {
        TCReward reward;
        reward.levelsPassRequired = levels;
        reward.rewardItems.emplace_back(RewardType::infinity_lives, lives);
        if (gold && withGold) reward.rewardItems.emplace_back(RewardType::gold, *gold);
        data.chests.push_back(std::move(reward));
    };
    chest(firstLevels, journey.InfinityLivesFirstTreasureChest(), std::nullopt);
    chest(3, journey.InfinityLivesSecondTreasureChest(), journey.GoldSecondTreasureChest());
    chest(2, journey.InfinityLivesThirdTreasureChest(), journey.GoldThirdTreasureChest());
    return data;
}

}  // namespace

void TreasureChest::SetUserJourney() {
    const engine::DateTime now = TimeProvider::Current().Now();
    // The time of -1800 minutes becomes a 30-hour run once started. The one-day end only bounds
    // the wait, since the start replaces it.
    const TCData data = BuiltRecord(TCWorkingData{0, now, now.AddDays(1), -1800.0f, true}, 1,
                                    !KGameSettings::PlayerOpenedFirstChestBeforeMay2023);
    // Sent as text so that the version rule and window check apply; the overload taking a record
    // would replace the stored one unchecked.
    SetEventData(engine::JsonRecord::ToText(data));
}

void TreasureChest::SetTestEventData() {
    const engine::DateTime now = TimeProvider::Current().Now();
    const TCData data =
        BuiltRecord(TCWorkingData{1, now.AddDays(-1), now.AddDays(1), -1800.0f, false}, 2, true);
    SetEventData(engine::JsonRecord::ToText(data));
}

int32_t TreasureChest::GetMaxLevels() {
    const auto& data = record_.Get();
    if (!data || data->chests.empty()) return 0;
    // Relies on the goals converted at the start: with a last goal of 46 and 43 levels scored, 3
    // remain.
    return data->chests.back().levelsPassRequired - KPlayer::GetLevelScoresCount();
}

engine::TimeSpan TreasureChest::EndsIn() {
    const auto& data = record_.Get();
    if (!data || !data->workingData) return engine::TimeSpan::Zero;
    return TimeProvider::Current().Now() - data->workingData->end;
}

engine::TimeSpan TreasureChest::GetTimeLeft() {
    const auto& data = record_.Get();
    const engine::DateTime now = TimeProvider::Current().Now();
    // At the exact end the result is zero, and past it MinValue, so a caller can tell the two
    // apart.
    if (!data || !data->workingData || now > data->workingData->end) return engine::TimeSpan::MinValue;
    return data->workingData->end - now;
}

bool TreasureChest::ShowPopupForTheFirstTime() {
    auto& data = record_.Get();
    if (!data || !data->workingData || data->workingData->time >= 0) return false;
    TCWorkingData& window = *data->workingData;
    const engine::DateTime now = TimeProvider::Current().Now();
    // This also stops a reset record: its time of -100 passes the test above, but its end at
    // MinValue lies before now.
    if (window.beginning > now || window.end < now) return false;
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    if (pipeline)
        pipeline->LogEvent(FHAnalytics::EvEventStarted("MapNormal", "TreasureChest", window.version, 0,
                                                       window.isUserJourney, "",
                                                       pipeline->GetGroupId("", -1)));
    if (data->chests.size() < 2) return false;
    // The goals count on from the levels scored at the start; a converted record that the game
    // cannot finish stays in the cache only.
    TCData started = *data;
    // From 40 scored levels, steps of 1, 3 and 2 become goals of 41, 44 and 46. The sum runs on a
    // copy, so the cached record keeps its steps until the outcome is known.
    int32_t n = KPlayer::GetLevelScoresCount();
    for (TCReward& chest : started.chests) {
        n += chest.levelsPassRequired;
        chest.levelsPassRequired = n;
    }
    if (KMetaData::GetNumberOfAllLevels() < n) {
        data = started;
        return false;
    }
    TCWorkingData& running = *started.workingData;
    // The positive time makes the next call return at its first test, so stored goals are not
    // added up twice. The end is counted from now: 1800 minutes give 30 hours, even past the
    // window's former end.
    running.time = -running.time;
    running.end = now.AddMinutes(running.time);
    showFlag = true;
    SetEventData(started);
    return true;
}

void TreasureChest::ResetEvent() {
    auto& data = record_.Get();
    if (!data || !data->workingData) return;
    TCData reset = *data;
    TCWorkingData& window = *reset.workingData;
    // Kept aside because the flag is cleared before the end event is logged with it.
    const bool journey = window.isUserJourney;
    window.beginning = engine::DateTime::MinValue;
    window.end = engine::DateTime::MinValue;
    window.isUserJourney = false;
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvEventEnded("MapNormal", "TreasureChest", journey, "", 0, 0, 0,
                                                     pipeline->GetGroupId("", -1), 0));
    window.time = -100;
    SetEventData(reset);
}

void TreasureChest::ResetForTests() {
    // The flag and the cache live in the singleton and would otherwise carry over from one test to
    // the next.
    Instance().showFlag = false;
    Instance().record_.Forget();
}
