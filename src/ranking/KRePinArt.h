#pragma once

// The ranking event's map pin as the shipped skins name it ("Pin"): a small gem with its normal
// and beaten looks and the rune race's crowns.
namespace KRePinArt {

inline constexpr const char* TemplateName = "ReJewelPin";

void RegisterTemplate();

}  // namespace KRePinArt
