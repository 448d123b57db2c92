/*
 * Builds a milestone by copying its configuration and the player's two claim flags, so it does not
 * follow later changes to either, and turns configured reward lists into Reward values for
 * display.
 */
#include "monthlypass/MonthlyPassMilestone.h"

namespace MonthlyPass::Logic {

MonthlyPassMilestone::MonthlyPassMilestone(const MonthlyPassMilestoneConfig& config,
                                           const MonthlyPassMilestonePlayerData& playerData)
    : MilestoneNumber(config.MilestoneNumber),
      XpGoal(config.XpGoal),
      RegularRewardClaimed(playerData.RegularRewardClaimed),
      PremiumRewardClaimed(playerData.PremiumRewardClaimed),
      RegularRewardConfig(config.RegularRewardConfig),
      PremiumRewardConfig(config.PremiumRewardConfig) {}

// Gives one Reward for each configured entry, in the same order; an empty configuration gives an
// empty list.
std::vector<Reward> MonthlyPassMilestone::ToRewards(const MonthlyPassRewardConfig& config) {
    std::vector<Reward> rewards;
    rewards.reserve(config.Rewards.size());
    // As configured: the override rule is the granting code's business, not the view's.
    for (const MonthlyPassReward& reward : config.Rewards) rewards.push_back(Reward::AsStored(reward.Type, reward.Amount));
    return rewards;
}

}  // namespace MonthlyPass::Logic
