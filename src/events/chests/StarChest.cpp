#include "events/chests/StarChest.h"

#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

StarChest::StarChest() : record_("star chest", &KPlayerPrefs::GetSCData, &KPlayerPrefs::SetSCData) {
    record_.Get();
}

std::optional<SCData> StarChest::GetEventData() {
    return record_.Get();
}

void StarChest::SetEventData(const SCData& data) {
    record_.Set(data);
}

void StarChest::SetEventData(const std::string& json) {
    auto parsed = ChestRecordStore<SCData>::Parse(json);
    if (!parsed) {
        KDebug::Log("SetStarChestData string: exception while deserializing object " + parsed.error());
        return;
    }
    if (!*parsed) return;
    const SCData& incoming = **parsed;
    const auto& stored = record_.Get();
    const bool storedJourneyRuns = stored && stored->isUserJourney && IsActive();
    if (!ChestRecordStore<SCData>::AcceptsServerRecord(incoming.isUserJourney, incoming.version, stored,
                                                       stored ? stored->version : 0, storedJourneyRuns))
        return;
    SetEventData(incoming);
}

bool StarChest::IsActive() {
    const auto& data = record_.Get();
    if (!data) return false;
    if (data->isUserJourney) return true;
    const engine::DateTime now = TimeProvider::Current().Now();
    if (data->startTime > now || data->endTime < now) return false;
    return KPlayer::GetLevelScoresCount() >= data->afterLevelPassed;
}

bool StarChest::IsUserJourney() {
    if (!IsActive()) return false;
    const auto& data = record_.Get();
    return data && data->isUserJourney;
}

void StarChest::SetUserJourney() {
    const UserJourneyConfig& journey = UserJourneyConfig::Current();
    SCData data;
    data.version = 0;
    data.startTime = TimeProvider::Current().Now();
    data.duration = engine::TimeSpan::FromHours(24);
    data.numberOfStarsNeeded = 20;
    data.afterLevelPassed = 1;
    data.timeBeforeEndNotification = engine::TimeSpan::FromHours(2);
    SCReward reward;
    reward.rewardItems.emplace_back(RewardType::infinity_lives, journey.InfinityLivesStarChest());
    if (!KGameSettings::PlayerOpenedFirstChestBeforeMay2023)
        reward.rewardItems.emplace_back(RewardType::gold, journey.GoldAmountStarChest());
    data.reward = std::move(reward);
    data.isUserJourney = true;
    data.starsCollected = 0;
    data.levelsPassedOnEventStart = KPlayer::GetLevelScoresCount();
    data.SetEndTime();
    SetEventData(engine::JsonRecord::ToText(data));
}

void StarChest::ResetForTests() {
    Instance().record_.Forget();
}
