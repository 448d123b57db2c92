#include "events/chests/CharmedChest.h"

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

CharmedChest::CharmedChest()
    : TimedChest({"charmed chest", "SetCharmedChestData", "CharmedChest",
                  KSingletonePopupController::PopupType::PopupCharmedChestSplash, &KPlayerPrefs::GetCCData,
                  &KPlayerPrefs::SetCCData}) {}

void CharmedChest::ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvCharmedChestStart(scoredLevels, seconds, version);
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

bool CharmedChest::NotEnoughLevelsToStartEvent(int32_t needed) {
    return int64_t{KMetaData::GetNumberOfAllLevels()} < int64_t{needed} + KPlayer::GetLevelScoresCount();
}
