#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/skins/SkinSeason.h"
#include "monthlypass/quests/QuestGroup.h"
#include "monthlypass/quests/QuestTier.h"
#include "player/PlayerPrefBool.h"
#include "player/PlayerPrefInt.h"
#include "player/PlayerPrefString.h"

namespace MonthlyPass::Logic {

// Reports the pass to the event pipeline. A season can end while the game is closed, so a summary
// of the running season is kept on the device and sent when a newer season is first seen.
class MonthlyPassAnalyticsTracker {
public:
    MonthlyPassAnalyticsTracker();
    void Dispose() {}

    void QuestTierComplete(const std::string& questType, QuestGroup questGroup, QuestTier completedTier,
                           int32_t xpGained, int32_t newUnlockedMilestoneNumber);
    void MilestoneClaimed(const std::string& rewardId, const std::string& reason);
    void PlayerTransitioned(const std::string& rewardId, const std::string& reason);
    // Once per creature and season.
    void CreatureClaimed(int32_t creatureIndex);
    void PremiumActivated();
    // Closes the stored season and opens `newSeason` when `newSeasonNumber` is newer.
    void SeasonChanged(int32_t newSeasonNumber, SkinSeason newSeason);
    void ClearPreviousSeason();

    // The stored creature list; empty when nothing (or something unreadable) is stored.
    std::vector<int32_t> PreviousSeasonCreaturesClaimed() const;
    void SetPreviousSeasonCreaturesClaimed(const std::vector<int32_t>& creatures) const;

private:
    static std::string GroupId();
    static std::string CreatureId(int32_t index);
    static void SendReward(const std::string& rewardId, const std::string& reason);

    PlayerPrefVariables::PlayerPrefInt _previousSeasonNumber;
    PlayerPrefVariables::PlayerPrefString _previousSeasonName;
    PlayerPrefVariables::PlayerPrefBool _previousSeasonIsPremium;
    PlayerPrefVariables::PlayerPrefInt _previousSeasonMilestoneReached;
    PlayerPrefVariables::PlayerPrefString _previousSeasonCreaturesClaimed;
};

}  // namespace MonthlyPass::Logic
