/*
 * Scores the simulated opponents of a race and ranks the player among them. The constructor
 * computes the first scores; CalculateBotProgress replaces them using the clock and the player's
 * score. The placing and reward methods read the last result without refreshing it, so callers
 * recalculate first when time or score has moved on. Bot scores live in memory, while the player's
 * placing goes to a stored preference.
 */
#include "liveops/bots/BotService.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "player/PlayerPrefInt.h"

BotService::BotService(engine::DateTime start, engine::DateTime end,
                       std::optional<std::vector<PlacingRewardsConfig>> placingConfigs,
                       std::vector<BotConfig> botConfigs, int32_t expectedBotCount, int32_t playerScore,
                       std::string nameOfTheEvent, std::shared_ptr<const ITimeProvider> timeProvider)
    : start_(start),
      end_(end),
      placingConfigs_(std::move(placingConfigs)),
      botConfigs_(std::move(botConfigs)),
      nameOfTheEvent_(std::move(nameOfTheEvent)),
      timeProvider_(std::move(timeProvider)) {
    // The sign is tested before the cast, since -1 as size_t becomes a huge count. The message
    // reads the member because the parameter of that name has been moved from.
    if (expectedBotCount < 0 || botConfigs_.size() != static_cast<size_t>(expectedBotCount))
        throw std::out_of_range(nameOfTheEvent_ + " must have exactly " + std::to_string(expectedBotCount) +
                                " bot configs defined!");
    CalculateBotProgress(playerScore);
}

engine::DateTime BotService::Now() const {
    return timeProvider_ ? timeProvider_->Now() : TimeProvider::Current().Now();
}

std::string BotService::PlacingKey() const {
    // The event's name is part of the key, so services with the same name share one placing, and a
    // renamed event starts without one.
    return nameOfTheEvent_ + KPlayerPrefs::LAST_PLACING_SUFFIX;
}

float BotService::ElapsedFraction(engine::DateTime start, engine::DateTime end, engine::DateTime now) {
    const double elapsed = (now - start).TotalSeconds();
    const double total = (end - start).TotalSeconds();
    // Without this, the instant itself would give 0 / 0, which is NaN.
    if (total == 0) return elapsed < 0 ? 0.0f : 1.0f;
    // In a 100-second window, second 25 gives 0.25 and second 150 gives 1.5.
    return static_cast<float>(elapsed / total);
}

int32_t BotService::RoundToInt(float value) {
    // NaN fails every comparison below and would reach the final cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // Ties to even, whatever rounding mode the process runs in.
    float whole = std::floor(value);
    const float rest = value - whole;
    // 2.5 has the even floor 2 and stays 2; 3.5 goes up to 4; -2.5 has the odd floor -3 and
    // becomes -2.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0)) whole += 1;
    // Converting a float outside the int32 range is undefined: 2^31 is the first one above.
    constexpr float kLimit = 2147483648.0f;
    if (whole >= kLimit) return std::numeric_limits<int32_t>::max();
    // Strict, unlike the upper test, because -2^31 itself fits in an int32.
    if (whole < -kLimit) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

void BotService::CalculateBotProgress(int32_t playerScore) {
    // Every score restarts at 0, so a bot without a curve does not keep an older one.
    botProgress_.assign(botConfigs_.size(), 0);
    const float fraction = ElapsedFraction(start_, end_, Now());
    for (size_t i = 0; i < botConfigs_.size(); ++i) {
        const BotConfig& bot = botConfigs_[i];
        if (!bot.ProgressCurve) continue;
        // The two parts are rounded separately: 10.5 and 2.5 give 10 + 2 = 12, not 13.
        const int32_t own = RoundToInt(bot.ProgressCurve->Evaluate(fraction));
        const int32_t follow = RoundToInt(static_cast<float>(playerScore) * bot.FollowFactor);
        // Held to the int32 range rather than wrapping into a negative score.
        const int64_t sum = static_cast<int64_t>(own) + follow;
        botProgress_[i] = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max()));
    }
}

// Works on its own copy, so the caller's order survives. unique drops only equal neighbours, so
// the sort must come first: {5, 9, 5} becomes {9, 5}.
std::vector<int32_t> BotService::GetScoresDistinctSorted(std::vector<int32_t> scores) {
    std::sort(scores.begin(), scores.end(), std::greater<>());
    scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
    return scores;
}

namespace {

// In {9, 5, 2} a score of 5 is second, however many share the 9. The score must be in the list, or
// the result is one past the last placing.
int32_t PlacingIn(const std::vector<int32_t>& distinct, int32_t score) {
    const auto at = std::find(distinct.begin(), distinct.end(), score);
    return static_cast<int32_t>(at - distinct.begin()) + 1;
}

}  // namespace

void BotService::CalculatePlacing(int32_t playerScore) {
    std::vector<int32_t> scores = botProgress_;
    scores.push_back(playerScore);
    SetPlacing(PlacingIn(GetScoresDistinctSorted(scores), playerScore));
}

int32_t BotService::Placing() const {
    return PlayerPrefVariables::PlayerPrefInt(PlacingKey(), KPlayerPrefs::LAST_PLACING_DEFAULT).Get();
}

void BotService::SetPlacing(int32_t placing) const {
    PlayerPrefVariables::PlayerPrefInt(PlacingKey(), KPlayerPrefs::LAST_PLACING_DEFAULT).Set(placing);
}

std::vector<PlacingRewardsConfig> BotService::CalculatePlacingRewards(int32_t playerScore) const {
    std::vector<int32_t> scores = botProgress_;
    scores.push_back(playerScore);
    return CalculatePlacingRewards(scores);
}

std::vector<PlacingRewardsConfig> BotService::CalculatePlacingRewardsAddingPlayerToIndex(
    int32_t playerIndex, int32_t playerScore) const {
    std::vector<int32_t> scores = botProgress_;
    // An index equal to the bot count is valid and puts the player last.
    if (playerIndex < 0 || static_cast<size_t>(playerIndex) > scores.size())
        throw std::out_of_range("playerIndex " + std::to_string(playerIndex) + " is outside the bots");
    scores.insert(scores.begin() + playerIndex, playerScore);
    return CalculatePlacingRewards(scores);
}

std::vector<PlacingRewardsConfig> BotService::CalculatePlacingRewards(
    const std::vector<int32_t>& scores) const {
    const std::vector<int32_t> distinct = GetScoresDistinctSorted(scores);
    std::vector<PlacingRewardsConfig> rewards;
    rewards.reserve(scores.size());
    // Ties earn the same entry: scores 9, 9, 5 get placings 1, 1, 2.
    for (int32_t score : scores) rewards.push_back(GetPlacingReward(PlacingIn(distinct, score)));
    return rewards;
}

PlacingRewardsConfig BotService::GetPlacingReward(int32_t placing) const {
    // The first match wins if a placing is configured twice, and no list at all acts like an empty
    // one.
    if (placingConfigs_)
        for (const auto& config : *placingConfigs_)
            if (config.placing == placing) return config;
    return PlacingRewardsConfig(placing, {});
}
