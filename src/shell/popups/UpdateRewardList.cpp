/*
 * Checks a configured reward list as a whole and turns it into plain rewards.
 */
#include "shell/popups/UpdateRewardList.h"

#include "foundation/RewardTypeExtensions.h"

bool UpdateRewardListValid(const std::optional<UpdateRewardList>& rewards) {
    if (!rewards || rewards->empty()) return false;
    for (const std::optional<Reward>& reward : *rewards) {
        // One bad element rejects the whole list: amounts 5 and 0 give false, not a grant of the
        // 5.
        if (!reward || reward->amount == 0) return false;
        if (reward->type == RewardType::none || !RewardTypeExtensions::IsDefined(reward->type)) return false;
    }
    return true;
}

std::vector<Reward> UpdateRewards(const std::optional<UpdateRewardList>& rewards) {
    std::vector<Reward> list;
    if (!rewards) return list;
    // Drops nulls but checks neither amount nor type, so callers test UpdateRewardListValid first.
    for (const std::optional<Reward>& reward : *rewards)
        if (reward) list.push_back(*reward);
    return list;
}
