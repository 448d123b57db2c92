/*
 * Converts reward kinds to the spelling of their enumerators and back. RewardTypeFromName keeps no
 * names of its own: it compares the text with what RewardTypeName gives for each kind in its list,
 * so the two directions cannot disagree on spelling. A new kind needs both a case in the switch
 * and an entry in that list.
 */
#include "foundation/RewardTypeNames.h"

#include <array>

#include "engine/JsonRecord.h"

// These are not the names of Reward::GetRewardName: potion is "potion" here and "magic_potion"
// there. The views point at string literals, so they stay valid for the whole run.
std::string_view RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::none: return "none";
        case RewardType::superstorm: return "superstorm";
        case RewardType::thunderbolt: return "thunderbolt";
        case RewardType::shockwave: return "shockwave";
        case RewardType::potion: return "potion";
        case RewardType::infinity_lives: return "infinity_lives";
        case RewardType::gold: return "gold";
        case RewardType::life: return "life";
        case RewardType::MineField: return "MineField";
        case RewardType::RainbowRush: return "RainbowRush";
        case RewardType::ChakraCharge: return "ChakraCharge";
        case RewardType::RazoRaviver: return "RazoRaviver";
        case RewardType::EightLives: return "EightLives";
        case RewardType::SkinItem: return "SkinItem";
        case RewardType::Gem: return "Gem";
        case RewardType::ShooterGunTime: return "ShooterGunTime";
        case RewardType::ShooterDefrostTime: return "ShooterDefrostTime";
        case RewardType::ShooterDegummyTime: return "ShooterDegummyTime";
        case RewardType::ShooterRicochetTime: return "ShooterRicochetTime";
        case RewardType::ShooterMostExpensiveTime: return "ShooterMostExpensiveTime";
        case RewardType::InfiniteMineField: return "InfiniteMineField";
        case RewardType::InfiniteRainbowRush: return "InfiniteRainbowRush";
        case RewardType::InfiniteChakraCharge: return "InfiniteChakraCharge";
        case RewardType::MonthlyPassCreature1: return "MonthlyPassCreature1";
        case RewardType::MonthlyPassCreature2: return "MonthlyPassCreature2";
        case RewardType::MonthlyPassCreature3: return "MonthlyPassCreature3";
        case RewardType::MonthlyPassCreature4: return "MonthlyPassCreature4";
        case RewardType::MonthlyPassCreature5: return "MonthlyPassCreature5";
        case RewardType::MonthlyPassCreature6: return "MonthlyPassCreature6";
    }
    // Reached by a number that no enumerator has, such as 8, which a cast can produce; the caller
    // gets an empty view.
    return {};
}

// The text "none" gives RewardType::none, while an unknown name gives nullopt, so callers can tell
// the two apart.
std::optional<RewardType> RewardTypeFromName(std::string_view name) {
    // A kind missing from this list would still have a name but could not be read back from it.
    static constexpr std::array kAll = {
        RewardType::none,
        RewardType::superstorm,
        RewardType::thunderbolt,
        RewardType::shockwave,
        RewardType::potion,
        RewardType::infinity_lives,
        RewardType::gold,
        RewardType::life,
        RewardType::MineField,
        RewardType::RainbowRush,
        RewardType::ChakraCharge,
        RewardType::RazoRaviver,
        RewardType::EightLives,
        RewardType::SkinItem,
        RewardType::Gem,
        RewardType::ShooterGunTime,
        RewardType::ShooterDefrostTime,
        RewardType::ShooterDegummyTime,
        RewardType::ShooterRicochetTime,
        RewardType::ShooterMostExpensiveTime,
        RewardType::InfiniteMineField,
        RewardType::InfiniteRainbowRush,
        RewardType::InfiniteChakraCharge,
        RewardType::MonthlyPassCreature1,
        RewardType::MonthlyPassCreature2,
        RewardType::MonthlyPassCreature3,
        RewardType::MonthlyPassCreature4,
        RewardType::MonthlyPassCreature5,
        RewardType::MonthlyPassCreature6,
    };
    // Case is ignored, so "minefield" finds MineField. No two names differ only in case, so the
    // order of the list does not affect the result.
    for (RewardType type : kAll)
        if (engine::detail::EqualsIgnoringCase(RewardTypeName(type), name)) return type;
    return std::nullopt;
}
