/*
 * Gives the shared TimedChest flow its charmed chest parts: the constructor passes the names, the
 * splash popup type and the KPlayerPrefs getter and setter, and the overrides report to analytics,
 * list rewards and hide the sidebar button. The creating methods fill a CCData, turn it into JSON
 * text and hand it to SetEventData. A won level takes the same exit, but with the record itself
 * instead of text.
 */
#include "events/chests/CharmedChest.h"

#include <cstdlib>

#include "analytics/KAnalyticsController.h"
#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/hud/KQuestsSidebar.h"
#include "map/scene/KSceneMap.h"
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

// AddLevelPassedIfNeeded stops the count at the goal, so plain equality is enough to mark the
// chest as completed in the report.
void CharmedChest::ReportEnd(const CCData& data, int32_t seconds) {
    if (auto* analytics = KAnalyticsController::Instance())
        analytics->EvCharmedChestEnd(data.levelsPassed, seconds,
                                     data.levelsPassed == data.numberOfPassedLevelsNeeded, data.version);
}

// A record without a reward gives an empty list. The list is a copy, so a caller can change it
// without touching the record.
std::vector<Reward> CharmedChest::RewardsToGrant(const CCData& data) {
    return data.reward ? data.reward->rewardItems : std::vector<Reward>{};
}

void CharmedChest::HideSidebarEntry() {
    if (KSceneMap* map = KSceneMap::instance.get())
        if (KQuestsSidebar* sidebar = map->sideBar.get()) sidebar->DisableCharmedChestButton();
}

// Works from endTime alone, because a chest whose splash was shown has a zero duration. The clock
// is read once, so the check and the subtraction agree and the result can't be negative; exactly
// at endTime it is zero.
engine::TimeSpan CharmedChest::GetTimeLeft() {
    const auto& data = record_.Get();
    const engine::DateTime now = TimeProvider::Current().Now();
    if (!data || now > data->endTime) return engine::TimeSpan::Zero;
    return data->endTime - now;
}

void CharmedChest::AddLevelPassedIfNeeded() {
    if (!IsActive()) return;
    auto& data = record_.Get();
    // A level counts only after the splash was shown and below the goal: with a goal of 10, 9
    // becomes 10 and the next win changes nothing.
    if (!IsSplashPopupShown(data) || data->levelsPassed >= data->numberOfPassedLevelsNeeded) return;
    ++data->levelsPassed;
    // `data` refers into record_, so SetEventData gets a separate copy.
    const CCData updated = *data;
    SetEventData(updated);
}

namespace {

CCData BuiltChest(engine::TimeSpan duration, int32_t version, int32_t afterLevel,
                  engine::TimeSpan notification, std::vector<Reward> rewards) {
    CCData data;
    data.version = version;
    data.startTime = TimeProvider::Current().Now();
    data.duration = duration;
    data.numberOfPassedLevelsNeeded = 10;
    data.afterLevelPassed = afterLevel;
    data.timeBeforeEndNotification = notification;
    data.reward = CCReward{std::move(rewards)};
    data.levelsPassed = 0;
    // Needs startTime and duration to be set already, since endTime is their sum.
    data.SetEndTime();
    return data;
}

}  // namespace

void CharmedChest::CreateFixedChest(int32_t afterLevel) {
    const CCData data =
        BuiltChest(engine::TimeSpan::FromDays(1), 1, afterLevel, engine::TimeSpan::FromHours(4),
                   {Reward(RewardType::potion, 500), Reward(RewardType::thunderbolt, 1),
                    Reward(RewardType::infinity_lives, 60)});
    SetEventData(engine::JsonRecord::ToText(data));
}

void CharmedChest::SetTestEventData() {
    const auto& stored = record_.Get();
    // The sign is dropped before adding one, so a stored 3 or -3 both give 4; without a record the
    // version is 1.
    const int32_t version = stored ? std::abs(stored->version) + 1 : 1;
    const CCData data = BuiltChest(engine::TimeSpan::FromHours(2) + engine::TimeSpan::FromMinutes(5), version,
                                   1, engine::TimeSpan::FromHours(2),
                                   {Reward(RewardType::Gem, 5), Reward(RewardType::shockwave, 1),
                                    Reward(RewardType::infinity_lives, 20)});
    SetEventData(engine::JsonRecord::ToText(data));
}

// Filled by hand because BuiltChest leaves isUserJourney false.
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
    // The sum is made in 64 bits so it can't overflow. With 100 levels and 10 needed, 90 scored
    // gives 100 < 100, so the event may start; 91 gives 100 < 101, so it may not.
    return int64_t{KMetaData::GetNumberOfAllLevels()} < int64_t{needed} + KPlayer::GetLevelScoresCount();
}
