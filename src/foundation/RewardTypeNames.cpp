#include "foundation/RewardTypeNames.h"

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
    return {};
}
