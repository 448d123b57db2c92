// The reward of a ranking event's final place: the row by position, the table by league or
// the journey's own, the league before the movement for the previous reward, and clamps that
// keep every look-up inside the tables.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/KGameSettings.h"
#include "ranking/JewelCarnival.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using Items = std::vector<KDailyPrizeData::DPRewardItem>;
using DP = KDailyPrizeData::DPItemType;

// Each test gets a fresh event that is not yet collected, so a flag or reward seen later was put
// there by the call under test.
class ReRewardsTest : public testsupport::PlayerPrefsTest {
protected:
    ReRewardsTest() {
        // The claimed ids below follow from this 12: a current reward records 12, a previous one
        // 11.
        event.ServerId = 12;
        event.RewardCollected = false;
    }
    // The expected row is read straight from the settings with no clamp, so callers must pass
    // indices that lie inside the tables.
    static const Items& League(int32_t league, int32_t row) {
        return KGameSettings::ReRewards()[static_cast<size_t>(league)][static_cast<size_t>(row)];
    }
    JewelCarnival event;
};

TEST_F(ReRewardsTest, ThePlaceChoosesTheRowAndPlacesFourToTenShareOne) {
    const struct {
        int32_t position, row;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {9, 3}, {10, 4}, {49, 4}};
    // Positions count from 0: 3 and 9 both read row 3, and from 10 on the last row, 4, applies.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        for (int32_t league : {0, 2, 4}) {
            event.League = league;
            event.RewardLeaderboardPosition = c.position;
            event.LoadReward(false);
            EXPECT_EQ(event.Rewards, League(league, c.row)) << "league " << league;
            // GetRewards takes the position as an argument and must agree with what LoadReward
            // stores for the same place.
            EXPECT_EQ(event.GetRewards(c.position), League(league, c.row)) << "preview, league " << league;
        }
    }
    // The tables themselves: the Diamond league's first place brings the superstorm.
    event.League = 4;
    event.RewardLeaderboardPosition = 0;
    event.LoadReward(false);
    EXPECT_EQ(event.Rewards, (Items{{DP::infinity_lives, 180, 0}, {DP::superstorm, 1, 0}, {DP::shockwave, 2, 0},
                                    {DP::thunderbolt, 2, 0}, {DP::potion, 1000, 0}}));
}

TEST_F(ReRewardsTest, NoPlaceGivesNothingToClaimAndTheLastRowInThePreview) {
    for (int32_t position : {-1, -7}) {
        SCOPED_TRACE(position);
        // The leftover gold shows that LoadReward empties the list and does not merely leave it
        // unfilled.
        event.Rewards = {{DP::gold, 5, 0}};
        event.RewardLeaderboardPosition = position;
        event.LoadReward(false);
        EXPECT_TRUE(event.Rewards.empty());
        EXPECT_FALSE(event.IsRewardReady());
        // The preview still answers for a negative position: row 4, from table 0 because League
        // was never set.
        EXPECT_EQ(event.GetRewards(position), League(0, 4));
    }
}

TEST_F(ReRewardsTest, ThePreviousRewardTakesTheLeagueBeforeTheMoveClamped) {
    // RankUp is added to League and the sum is held to 0..4: 1 + 1 reads 2, 3 - 1 reads 2, 4 + 1
    // reads 4 and 0 - 1 reads 0.
    const struct {
        int32_t league, rankUp, table;
    } cases[] = {{1, 1, 2}, {3, -1, 2}, {4, 1, 4}, {0, -1, 0}, {2, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.league << " " << c.rankUp);
        event.League = c.league;
        event.RankUp = c.rankUp;
        event.RewardLeaderboardPosition = 1;
        // Reset for each case, otherwise the 11 left by the one before would satisfy the check.
        event.LastClaimedRewardId = 3;
        event.LoadReward(true);
        EXPECT_EQ(event.Rewards, League(c.table, 1));
        // Claimed as the event before this one, so this one's reward is still owed.
        EXPECT_EQ(event.LastClaimedRewardId, 11);
    }
    event.League = 1;
    // With false the id recorded is the event's own 12, not the one before it.
    event.LoadReward(false);
    EXPECT_EQ(event.Rewards, League(1, 1));
    EXPECT_EQ(event.LastClaimedRewardId, 12);
    event.LastClaimedRewardId = 20;
    event.LoadReward(false);
    EXPECT_EQ(event.LastClaimedRewardId, 20) << "never moves back";
}

TEST_F(ReRewardsTest, LeaguesOutsideTheTablesReadTheNearestOne) {
    event.RewardLeaderboardPosition = 0;
    // The preview and the load are both checked, for a league above the last table and for one
    // below the first.
    for (const auto& [league, table] : {std::pair{9, 4}, std::pair{-3, 0}}) {
        event.League = league;
        EXPECT_EQ(event.GetRewards(0), League(table, 0)) << league;
        event.LoadReward(false);
        EXPECT_EQ(event.Rewards, League(table, 0)) << league;
    }
}

TEST_F(ReRewardsTest, AJourneyEventPaysFromItsOwnTableWhateverTheLeague) {
    // League 4 has a table of its own, so a look-up that ignored the journey flag would return
    // different items.
    event.IsUserJourney = true;
    event.League = 4;
    const auto& journey = KGameSettings::UJReward();
    for (const auto& [position, row] : {std::pair{0, 0}, {2, 2}, {5, 3}, {30, 4}}) {
        event.RewardLeaderboardPosition = position;
        event.LoadReward(false);
        EXPECT_EQ(event.Rewards, journey[static_cast<size_t>(row)]) << position;
        EXPECT_EQ(event.GetRewards(position), journey[static_cast<size_t>(row)]) << position;
    }
    EXPECT_EQ(journey[0], (Items{{DP::infinity_lives, 60, 0}, {DP::shockwave, 1, 0}, {DP::thunderbolt, 1, 0}}));
}

TEST_F(ReRewardsTest, LoadingTheRewardMarksItCollected) {
    event.RewardLeaderboardPosition = 2;
    event.LoadReward(false);
    EXPECT_TRUE(event.RewardCollected);
}

}  // namespace
