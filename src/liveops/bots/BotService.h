#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/ITimeProvider.h"
#include "liveops/bots/BotConfig.h"
#include "liveops/bots/PlacingRewardsConfig.h"

// The simulated opponents of a race live op: each bot's score comes from its curve at the
// elapsed fraction of the window plus a share of the player's score; the player's placing among
// them is dense (equal scores share a placing) and kept per player under the event's name.
class BotService {
public:
    // Throws std::out_of_range ("<event> must have exactly <n> bot configs defined!") when the
    // number of bots is not `expectedBotCount`. A null clock reads TimeProvider::Current().
    BotService(engine::DateTime start, engine::DateTime end,
               std::optional<std::vector<PlacingRewardsConfig>> placingConfigs,
               std::vector<BotConfig> botConfigs, int32_t expectedBotCount, int32_t playerScore,
               std::string nameOfTheEvent, std::shared_ptr<const ITimeProvider> timeProvider = nullptr);

    // One score per bot, in configuration order, as of the last recalculation.
    const std::vector<int32_t>& BotProgress() const { return botProgress_; }

    void CalculateBotProgress(int32_t playerScore);
    // Stores the player's placing against the current bot scores.
    void CalculatePlacing(int32_t playerScore);

    // -1 until a placing was computed.
    int32_t Placing() const;
    void SetPlacing(int32_t placing) const;

    // Every participant's entry: the bots in configuration order, the player last.
    std::vector<PlacingRewardsConfig> CalculatePlacingRewards(int32_t playerScore) const;
    // The same with the player at `playerIndex` among the bots (0 to the bot count).
    std::vector<PlacingRewardsConfig> CalculatePlacingRewardsAddingPlayerToIndex(int32_t playerIndex,
                                                                                 int32_t playerScore) const;
    // Each score's placing entry, in the list's order.
    std::vector<PlacingRewardsConfig> CalculatePlacingRewards(const std::vector<int32_t>& scores) const;
    // The configured entry of a placing, or an entry of that placing with no rewards.
    PlacingRewardsConfig GetPlacingReward(int32_t placing) const;

    // The distinct scores, highest first.
    static std::vector<int32_t> GetScoresDistinctSorted(std::vector<int32_t> scores);

    // The window's elapsed share as the bots read it: not clamped, so the curves' own behaviour
    // outside their keys applies. A window of no length has passed at its instant: 0 before it,
    // 1 from it on.
    static float ElapsedFraction(engine::DateTime start, engine::DateTime end, engine::DateTime now);
    // Half to even, in single precision; NaN reads 0 and the rest is held to the int32 range.
    static int32_t RoundToInt(float value);

private:
    engine::DateTime Now() const;
    std::string PlacingKey() const;

    engine::DateTime start_;
    engine::DateTime end_;
    std::optional<std::vector<PlacingRewardsConfig>> placingConfigs_;
    std::vector<BotConfig> botConfigs_;
    std::string nameOfTheEvent_;
    std::shared_ptr<const ITimeProvider> timeProvider_;
    std::vector<int32_t> botProgress_;
};
