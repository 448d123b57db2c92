#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/RewardType.h"

// One reward: a kind and an amount (a count, or minutes for the timed kinds). A reward built in
// code from a kind and an amount goes through the override rule, which quietly exchanges what
// the player cannot use; one read back from storage or the wire is taken as it was stored.
class Reward {
public:
    RewardType type = RewardType::none;
    int32_t amount = 0;

    // The kinds whose amount is minutes.
    static constexpr std::array TimedRewards = {
        RewardType::infinity_lives,           RewardType::InfiniteChakraCharge,
        RewardType::InfiniteMineField,        RewardType::InfiniteRainbowRush,
        RewardType::ShooterDefrostTime,       RewardType::ShooterDegummyTime,
        RewardType::ShooterGunTime,           RewardType::ShooterRicochetTime,
        RewardType::ShooterMostExpensiveTime,
    };

    // none, 0; no override.
    Reward() = default;
    // Sets both, then applies the override rule.
    Reward(RewardType type, int32_t amount);
    // Exactly as given, without the override rule: for stored records and fixed tables.
    static Reward AsStored(RewardType type, int32_t amount);

    // The replacement for a reward the player cannot use, or none.
    static std::optional<Reward> ShouldOverrideReward(const Reward& reward);

    void SetInfiniteLives();
    void SetRazoRaviver(int32_t amount);

    // "30m" below an hour, "2h" in whole hours for timed kinds; the plain amount otherwise.
    std::string GetAmountString() const;
    static bool IsTimed(RewardType type);

    // The name tables of the kinds. A name that is not in a table gives none; names are exact,
    // except for deep links, whose kind names are lower-cased first.
    static std::string GetRewardName(RewardType type);
    static RewardType GetRewardTypeForDeepLink(std::string_view name);
    static RewardType GetRewardItemTypeFrom(std::string_view catalogueName);
    static RewardType GetRewardItemType(std::string_view itemName);

    // "Gun", "Defrost", "Degummy", "Ricochet" and their timed kinds.
    static RewardType ShooterGuidNameToTimedReward(std::string_view name);
    static std::string ShooterRewardTimedToGuidName(RewardType type);

    // The rewards of a deep link's query: "rewardtype" and "rewardamount" pairs in that order,
    // separated by "&", "/" or "\". Stops at the first bad amount, logging it, and keeps what it
    // had collected.
    static std::vector<Reward> GetRewardsFromDeepLinkString(std::string_view query);

    bool operator==(const Reward&) const = default;

    // {"type": kind number, "amount": n}. A read starts from the empty reward and fills the two
    // members, so a stored reward is never exchanged.
    template <class F>
    void JsonFields(F& f) {
        f.field("type", type);
        f.field("amount", amount);
    }
};
