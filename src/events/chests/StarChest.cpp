#include "events/chests/StarChest.h"

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/UserJourneyConfig.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

StarChest::StarChest()
    : TimedChest({"star chest", "SetStarChestData", "StarChest",
                  KSingletonePopupController::PopupType::PopupStarChestSplash, &KPlayerPrefs::GetSCData,
                  &KPlayerPrefs::SetSCData}) {}

void StarChest::ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvStarChestStart(scoredLevels, seconds, version);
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

bool StarChest::NotEnoughStarsToStartEvent(int32_t needed) {
    int64_t collected = 0;
    if (KPlayer::levelScores)
        for (const auto& [level, stats] : *KPlayer::levelScores) collected += stats.starsCollected;
    return int64_t{3} * KMetaData::GetNumberOfAllLevels() < int64_t{needed} + collected;
}
