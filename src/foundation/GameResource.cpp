/*
 * Converts the older resource record to a reward by mapping its type to a reward kind and choosing
 * which number becomes the amount.
 */
#include "foundation/GameResource.h"

namespace {

RewardType KindOf(ResourceType type, bool unlimited) {
    switch (type) {
        case ResourceType::Superstorm:
            return RewardType::superstorm;
        case ResourceType::Thunderbolt:
            return RewardType::thunderbolt;
        case ResourceType::Shockwave:
            return RewardType::shockwave;
        case ResourceType::Potion:
            return RewardType::potion;
        case ResourceType::Gold:
            return RewardType::gold;
        case ResourceType::Life:
            // The only type whose kind depends on the flag.
            return unlimited ? RewardType::infinity_lives : RewardType::life;
        case ResourceType::MineField:
            return RewardType::MineField;
        case ResourceType::RainbowRush:
            return RewardType::RainbowRush;
        case ResourceType::ChakraCharge:
            return RewardType::ChakraCharge;
        case ResourceType::Gem:
            return RewardType::Gem;
    }
    // Reached by a number outside the enum, for example one read from JSON.
    return RewardType::none;
}

}  // namespace

// Life with Amount 5 gives life 5; with the flag set and a length of 30 it gives infinity_lives
// 30.
Reward GameResource::ToReward() const {
    return Reward::AsStored(KindOf(Type, UnlimitedAmountAvailable),
                            UnlimitedAmountAvailable ? AvailabilityTimeLength : Amount);
}
