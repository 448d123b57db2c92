#include "events/chests/CharmedChest.h"

#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

CharmedChest::CharmedChest() : record_("charmed chest", &KPlayerPrefs::GetCCData, &KPlayerPrefs::SetCCData) {
    record_.Get();
}

std::optional<CCData> CharmedChest::GetEventData() {
    return record_.Get();
}

void CharmedChest::SetEventData(const CCData& data) {
    record_.Set(data);
}

void CharmedChest::SetEventData(const std::string& json) {
    auto parsed = ChestRecordStore<CCData>::Parse(json);
    if (!parsed) {
        KDebug::Log("SetCharmedChestData string: exception while deserializing object " + parsed.error());
        return;
    }
    if (!*parsed) return;
    const CCData& incoming = **parsed;
    const auto& stored = record_.Get();
    const bool storedJourneyRuns = stored && stored->isUserJourney && IsActive();
    if (!ChestRecordStore<CCData>::AcceptsServerRecord(incoming.isUserJourney, incoming.version, stored,
                                                       stored ? stored->version : 0, storedJourneyRuns))
        return;
    SetEventData(incoming);
}

bool CharmedChest::IsActive() {
    const auto& data = record_.Get();
    if (!data) return false;
    if (data->isUserJourney) return true;
    const engine::DateTime now = TimeProvider::Current().Now();
    if (data->startTime > now || data->endTime < now) return false;
    return KPlayer::GetLevelScoresCount() >= data->afterLevelPassed;
}

bool CharmedChest::IsUserJourney() {
    if (!IsActive()) return false;
    const auto& data = record_.Get();
    return data && data->isUserJourney;
}

void CharmedChest::SetUserJourney() {
    CCData data;
    data.version = 0;
    data.startTime = TimeProvider::Current().Now();
    data.duration = engine::TimeSpan::FromHours(24);
    data.numberOfPassedLevelsNeeded = 10;
    data.afterLevelPassed = 1;
    data.timeBeforeEndNotification = engine::TimeSpan::FromHours(2);
    data.reward = CCReward{{Reward(RewardType::shockwave, 1), Reward(RewardType::infinity_lives, 30)}};
    data.isUserJourney = true;
    data.levelsPassed = 0;
    data.SetEndTime();
    SetEventData(engine::JsonRecord::ToText(data));
}

void CharmedChest::ResetForTests() {
    Instance().record_.Forget();
}
