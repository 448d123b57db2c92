/*
 * Turns an event value into its name by using the number as an index into a fixed table.
 */
#include "shell/ui/KSkinEvent.h"

#include <array>

std::string_view KSkinEventName(KSkinEvent skinEvent) {
    // The order must follow the enum's values, which run from 0 to 27 without a gap: Map = 13 is
    // the fourteenth name. A new event needs its name at the matching place and a larger array
    // size.
    static constexpr std::array<std::string_view, 28> kNames = {
        "JewelCarnival", "Challenge",   "TreasureChests", "PlayScene",      "RazoRaviver", "SeasonalTicket",
        "LimitedOffer",  "LuckyStreak", "DecoyOffer",     "SuperSaleOffer", "TreasureMap", "PickYourOffer",
        "StarChest",     "Map",         "CharmedChest",   "Arena",          "ArcaneOffer", "Shop",
        "Calendar",      "ColorChase",  "ChainOffer",     "FlowerDash",     "DEFAULT",     "MinesLuckyStreak",
        "WelcomePack",   "Alchemist",   "ChakraChamp",    "MonthlyPass"};
    const auto index = static_cast<int32_t>(skinEvent);
    if (index < 0 || static_cast<size_t>(index) >= kNames.size()) return {};
    return kNames[static_cast<size_t>(index)];
}
