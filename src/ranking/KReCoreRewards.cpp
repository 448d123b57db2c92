// The rewards of a ranking event's final position.
#include <algorithm>

#include "foundation/KGameSettings.h"
#include "foundation/KGameSettingsTables.h"
#include "ranking/KReCore.h"

namespace {

using RewardList = std::vector<KDailyPrizeData::DPRewardItem>;

RewardList Row(const std::vector<RewardList>& table, int32_t row) {
    if (table.empty()) return {};
    // A row past the end reads the last one: row 4 of a three-row table gives row 2. The empty
    // table must return first, since its upper bound would be -1.
    return table[static_cast<size_t>(std::clamp(row, 0, static_cast<int32_t>(table.size()) - 1))];
}

RewardList LeagueRow(int32_t league, int32_t row) {
    const auto& tables = KGameSettingsTables::ReRewards();
    const auto& table = tables[static_cast<size_t>(std::clamp(league, 0, static_cast<int32_t>(tables.size()) - 1))];
    return Row(std::vector<RewardList>(table.begin(), table.end()), row);
}

}  // namespace

void KReCore::LoadReward(bool prevReward) {
    const int32_t league = prevReward ? std::clamp(League + RankUp, 0, 4) : League;
    RewardList rewards;
    // No place earns nothing; a negative place other than -1 is no place either, not the first.
    if (RewardLeaderboardPosition >= 0) {
        const int32_t position = RewardLeaderboardPosition;
        // Places count from 0: 0, 1 and 2 have rows of their own, 3 to 9 share row 3, and 10
        // onwards share row 4.
        const int32_t row = position >= 10 ? 4 : position >= 4 ? 3 : position;
        rewards = IsUserJourney ? Row(KGameSettingsTables::UJReward(), row) : LeagueRow(league, row);
    }
    Rewards = std::move(rewards);
    // The max keeps a claim for the current event from lowering the stored id.
    LastClaimedRewardId = prevReward ? ServerId - 1 : std::max(ServerId, LastClaimedRewardId);
    AsyncReMarkCollected();
}

std::vector<KDailyPrizeData::DPRewardItem> KReCore::GetRewards(int32_t position) const {
    // Unlike in LoadReward, a negative position reads as the last row here, not as no reward.
    const int32_t row = position < 0 || position >= 10 ? 4 : position >= 4 ? 3 : position;
    return IsUserJourney ? Row(KGameSettingsTables::UJReward(), row) : LeagueRow(League, row);
}
