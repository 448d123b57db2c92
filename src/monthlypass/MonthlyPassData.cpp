/*
 * Builds a fresh pass record from the configured milestones and takes back a creature unlock.
 */
#include "monthlypass/MonthlyPassData.h"

#include <algorithm>

namespace MonthlyPass::Logic {

MonthlyPassData MonthlyPassData::CreateStartingData(const MonthlyPassConfig& config) {
    MonthlyPassData data;
    // Copies the numbers in track order, both rewards unclaimed.
    for (const MonthlyPassMilestoneConfig& milestone : config.MilestoneTrackConfig.Milestones)
        data.MilestoneTrackPlayerData.Milestones.push_back({milestone.MilestoneNumber, false, false});
    return data;
}

void MonthlyPassData::RevertUnlockCreature(int32_t index) {
    // Taking 2 from {2, 4, 2} leaves {4, 2}; an absent index changes nothing.
    auto it = std::find(UnlockedCreatures.begin(), UnlockedCreatures.end(), index);
    if (it != UnlockedCreatures.end()) UnlockedCreatures.erase(it);
}

}  // namespace MonthlyPass::Logic
