/*
 * Runs the star chest event on top of the shared timed-chest logic: it creates the event's record,
 * adds won stars to it, reports start and end, and works out the rewards. State lives in one
 * cached record, which AddStarsIfNeeded changes and then stores through SetEventData. The journey
 * and test chests are built from scratch and stored as JSON text instead.
 */
#include "events/chests/StarChest.h"

#include <algorithm>
#include <cstdlib>

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/UserJourneyConfig.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

// Ties the shared logic to this event through its names, its splash popup and the player-prefs
// accessors for its record.
StarChest::StarChest()
    : TimedChest({"star chest", nullptr, "StarChest",
                  KSingletonePopupController::PopupType::PopupStarChestSplash, &KPlayerPrefs::GetSCData,
                  &KPlayerPrefs::SetSCData}) {}

void StarChest::ReportStart(int32_t scoredLevels, int32_t seconds, int32_t version) {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvStarChestStart(scoredLevels, seconds, version);
}

void StarChest::ReportEnd(const SCData& data, int32_t seconds) {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvStarChestEnd(data.starsCollected, seconds,
                                  KPlayer::GetLevelScoresCount() - data.levelsPassedOnEventStart,
                                  data.starsCollected == data.numberOfStarsNeeded, data.version);
}

void StarChest::HideSidebarEntry() {
    // Does nothing when no map scene or sidebar exists.
    if (KSceneMap* map = KSceneMap::instance.get())
        if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->DisableStarChestButton();
}

void StarChest::AddStarsIfNeeded(int32_t stars) {
    if (stars <= 0 || !IsActive()) return;
    auto& data = record_.Get();
    if (!IsSplashPopupShown(data)) return;
    // Must come before the new total is written, since the button shows the difference. With a
    // goal of 20 and 18 collected, winning 3 stores 18 as previous and 20 as collected, a gain of
    // 2.
    data->starsCollectedInPreviousLevel = data->starsCollected;
    data->starsCollected = std::min(data->numberOfStarsNeeded, data->starsCollected + stars);
    // `data` refers to the cached record; the copy gives SetEventData a value that does not depend
    // on it.
    const SCData updated = *data;
    SetEventData(updated);
}

std::vector<Reward> StarChest::ExtractRewardsExcludingGold(const SCData& data) {
    // Works on a copy, so dropping gold leaves the record untouched; a record without a reward
    // gives an empty list.
    std::vector<Reward> rewards = data.reward ? data.reward->rewardItems : std::vector<Reward>{};
    const auto& stored = record_.Get();
    if (stored && stored->isUserJourney)
        std::erase_if(rewards, [](const Reward& r) { return r.type == RewardType::gold; });
    return rewards;
}

void StarChest::SetTestEventData() {
    const auto& stored = record_.Get();
    SCData data;
    // The sign is ignored: a stored -3 or 3 both lead to 4, and with nothing stored the version is
    // 1.
    data.version = stored ? std::abs(stored->version) + 1 : 1;
    data.startTime = TimeProvider::Current().Now();
    data.duration = engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromMinutes(5);
    data.numberOfStarsNeeded = 20;
    data.afterLevelPassed = 1;
    data.timeBeforeEndNotification = engine::TimeSpan::FromHours(2);
    data.reward = SCReward{{Reward(RewardType::shockwave, 1), Reward(RewardType::infinity_lives, 20),
                            Reward(RewardType::potion, 1000)}};
    data.starsCollected = 0;
    data.levelsPassedOnEventStart = KPlayer::GetLevelScoresCount();
    // Derived from startTime and duration, so both must be set first.
    data.SetEndTime();
    SetEventData(engine::JsonRecord::ToText(data));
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
    // Only the reward amounts come from the journey's configuration; duration and goal are fixed
    // here.
    reward.rewardItems.emplace_back(RewardType::infinity_lives, journey.InfinityLivesStarChest());
    if (!KGameSettings::PlayerOpenedFirstChestBeforeMay2023)
        reward.rewardItems.emplace_back(RewardType::gold, journey.GoldAmountStarChest());
    data.reward = std::move(reward);
    // Once stored, this flag makes ExtractRewardsExcludingGold leave the gold entry out of what is
    // granted.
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
    // With 100 levels there are 300 stars: 285 collected and 20 needed make 305, so the answer is
    // true, while 280 collected make exactly 300 and still suffice. 64-bit sums avoid overflow,
    // and a player without scores counts as 0.
    return int64_t{3} * KMetaData::GetNumberOfAllLevels() < int64_t{needed} + collected;
}
