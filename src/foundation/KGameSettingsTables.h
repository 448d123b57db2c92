#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Reward.h"
#include "foundation/RewardType.h"
#include "gameplay/KBallType.h"
#include "liveops/KDailyPrizeData.h"

// The larger fixed tables of the game settings. Read them through KGameSettings. Each is built
// on first use (a function-local static, so no static initialiser elsewhere can see it unset);
// only the remote settings (the ranking rewards) and the start-up (tutorialLevels) write them.
class KGameSettingsTables {
public:
    struct StrikeBonus {
        int32_t count = 0;
        int32_t bonusPoints = 0;
        std::string label;  // localisation key
        bool operator==(const StrikeBonus&) const = default;
    };

    using RankingRewards = std::vector<KDailyPrizeData::DPRewardItem>;

    // Level -> one list of marbles per path, used by the feed before its colour generator.
    static std::map<int32_t, std::vector<std::vector<KBallType>>>& predefinedFirstEnteringBalls();
    // Level -> the first marbles loaded into the shooter.
    static std::map<int32_t, std::vector<KBallType>>& predefinedFirstShooterBalls();
    // Rounded gap size -> gap bonus points.
    static std::map<int32_t, int32_t>& gapValuesAndSize();
    // Level -> the tutorials shown in it.
    static std::map<int32_t, std::vector<std::string>>& tutorialLevels();
    // Tutorial key -> its index in the tutorial popup.
    static std::map<std::string, int32_t>& tutorials();
    // Kind -> the level whose tutorial introduces it.
    static std::map<RewardType, int32_t>& TutorialLevelPerRewardType();
    // Level -> the booster given when its tutorial is reached.
    static std::map<int32_t, Reward>& RewardPerTutorialLevel();
    static std::vector<StrikeBonus>& strikeBonus();
    // Levels with the special look and an extra reward; the rewards in the same order.
    static std::vector<int32_t>& speciallevels();
    static std::vector<std::vector<Reward>>& speciallevelrewards();

    static std::vector<std::string>& notificationTitles();
    static std::vector<std::string>& notificationDecription();  // localisation keys
    static std::vector<int32_t>& notificationTimeLife();        // seconds, by notification id

    // Ranking rewards by tier (see RankingRewardTier), per league for ReRewards.
    static std::vector<RankingRewards>& UJReward();
    static std::array<std::array<RankingRewards, 5>, 5>& ReRewards();
    static std::vector<RankingRewards>& ReRewardsNoLeagues();
    // The reward tier of a final leaderboard position counted from 0: the first three places
    // take tiers 0 to 2, the 4th to 10th tier 3, every other position (or none) tier 4.
    static int32_t RankingRewardTier(int32_t position);

    // First names of simulated opponents and fake friends.
    static std::vector<std::string>& fbFakeFriendsNames();
    static std::vector<std::string>& chapterNames();

protected:
    static void ResetTablesForTests();
};
