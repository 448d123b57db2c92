#pragma once

#include <cstdint>

// What a reward gives. Item kinds are single bits, so a set of kinds fits in one integer; the
// special kinds are plain numbers from 20015 on. The numbers go to disk and the wire.
enum class RewardType : int32_t {
    none = 0,
    superstorm = 1,
    thunderbolt = 2,
    shockwave = 4,
    potion = 16,
    infinity_lives = 32,
    gold = 64,
    life = 128,
    MineField = 256,
    RainbowRush = 512,
    ChakraCharge = 1024,
    RazoRaviver = 2048,
    EightLives = 4096,
    SkinItem = 8192,
    Gem = 16384,
    ShooterGunTime = 20015,
    ShooterDefrostTime = 20016,
    ShooterDegummyTime = 20017,
    ShooterRicochetTime = 20018,
    ShooterMostExpensiveTime = 20019,
    InfiniteMineField = 20020,
    InfiniteRainbowRush = 20021,
    InfiniteChakraCharge = 20022,
    MonthlyPassCreature1 = 20023,
    MonthlyPassCreature2 = 20024,
    MonthlyPassCreature3 = 20025,
    MonthlyPassCreature4 = 20026,
    MonthlyPassCreature5 = 20027,
    MonthlyPassCreature6 = 20028,
};
