#pragma once

// The templates the map's entry checks place: the treasure chests on pins and the seasonal
// ticket's pin marker, named by their skins ("Resources/Skins/*/Scriptables").
namespace MapEntryArt {

inline constexpr const char* kWoodChest = "TreasureChestWood";
inline constexpr const char* kMetalChest = "TreasureChestMetal";
inline constexpr const char* kGoldChest = "TreasureChestGold";
inline constexpr const char* kSeasonalTicketPin = "SeasonalTicketPin";

void RegisterTemplates();

}  // namespace MapEntryArt
