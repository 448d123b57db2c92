/*
 * Keeps the daily prize's day, claim date and reward table in the player preferences, and adapts a
 * table to the player's progress. KDailyPrize reads these records to find the due day, and
 * DailyPrizePopup writes day and date at a claim.
 */
#include "liveops/KDailyPrizeData.h"

#include "engine/JsonRecord.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

int32_t KDailyPrizeData::GetCurrentDayIndex() {
    return KPlayerPrefs::GetInt(KPlayerPrefs::DP_DAY_INDEX_KEY, 0);
}

void KDailyPrizeData::SetCurrentDayIndex(int32_t day) {
    KPlayerPrefs::SetInt(KPlayerPrefs::DP_DAY_INDEX_KEY, day);
}

engine::DateTime KDailyPrizeData::GetLastSavedDateTime() {
    return KPlayerPrefs::GetDate(KPlayerPrefs::DP_LAST_DATE);
}

void KDailyPrizeData::SetLastSavedDateTime(engine::DateTime date) {
    KPlayerPrefs::SetDate(KPlayerPrefs::DP_LAST_DATE, date);
}

// Replaces entries in place, with an amount of 1 whatever the old one was. With 9 scored levels an
// InfiniteMineField of 15 becomes one MineField; from 10 it stays.
void KDailyPrizeData::FixRewards(Table& table) {
    const int32_t passed = KPlayer::GetLevelScoresCount();
    for (DPDailyItem& day : table) {
        for (Reward& reward : day.rewardItems) {
            if (reward.type == RewardType::InfiniteMineField && passed <= 9)
                reward = Reward::AsStored(RewardType::MineField, 1);
            else if (reward.type == RewardType::InfiniteRainbowRush && passed <= 15)
                reward = Reward::AsStored(RewardType::RainbowRush, 1);
            else if (reward.type == RewardType::InfiniteChakraCharge && passed <= 30)
                reward = Reward::AsStored(RewardType::ChakraCharge, 1);
        }
    }
}

bool KDailyPrizeData::IsValidRewardData(const std::string& json) {
    auto table = engine::JsonRecord::Parse<Table>(json);
    // An empty list is refused, as GetRewardDataFromDeviceOrDefault would use the built-in table
    // in its place.
    return table && !table->empty();
}

void KDailyPrizeData::SetRewardData(const std::string& json) {
    KPlayerPrefs::SetString(KPlayerPrefs::DP_REWARD_DATA, json);
}
