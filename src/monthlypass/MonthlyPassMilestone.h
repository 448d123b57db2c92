#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Reward.h"
#include "monthlypass/MonthlyPassConfig.h"
#include "monthlypass/MonthlyPassData.h"

namespace MonthlyPass::Logic {

// One milestone as the views see it: its configuration with the claim flags copied when it was
// built (a claim rebuilds the views).
class MonthlyPassMilestone {
public:
    MonthlyPassMilestone(const MonthlyPassMilestoneConfig& config, const MonthlyPassMilestonePlayerData& playerData);

    int32_t MilestoneNumber;
    int32_t XpGoal;
    bool RegularRewardClaimed;
    bool PremiumRewardClaimed;
    MonthlyPassRewardConfig RegularRewardConfig;
    MonthlyPassRewardConfig PremiumRewardConfig;

    // A new list on every read, so a caller that changes it changes nothing here.
    std::vector<Reward> RegularRewards() const { return ToRewards(RegularRewardConfig); }
    std::vector<Reward> PremiumRewards() const { return ToRewards(PremiumRewardConfig); }

private:
    static std::vector<Reward> ToRewards(const MonthlyPassRewardConfig& config);
};

}  // namespace MonthlyPass::Logic
