#pragma once

#include <cstdint>
#include <string_view>

// The events and screens that have a skin; a value's name is its skin asset's name.
enum class KSkinEvent : int32_t {
    JewelCarnival = 0,
    Challenge = 1,
    TreasureChests = 2,
    PlayScene = 3,
    RazoRaviver = 4,
    SeasonalTicket = 5,
    LimitedOffer = 6,
    LuckyStreak = 7,
    DecoyOffer = 8,
    SuperSaleOffer = 9,
    TreasureMap = 10,
    PickYourOffer = 11,
    StarChest = 12,
    Map = 13,
    CharmedChest = 14,
    Arena = 15,
    ArcaneOffer = 16,
    Shop = 17,
    Calendar = 18,
    ColorChase = 19,
    ChainOffer = 20,
    FlowerDash = 21,
    DEFAULT = 22,
    MinesLuckyStreak = 23,
    WelcomePack = 24,
    Alchemist = 25,
    ChakraChamp = 26,
    MonthlyPass = 27,
};

// The value's name; empty for a value that names no event.
std::string_view KSkinEventName(KSkinEvent skinEvent);
