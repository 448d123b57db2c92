/*
 * Holds the fixed booster table and two lookups by name: Find needs an exact match, while
 * IndexFromName only reads one character.
 */
#include "levelflow/popups/BoosterPopupTable.h"

namespace {

// Indices must stay within 1 to 6, because ShowPicture uses index - 1 to pick from six sprites.
constexpr BoosterPopupEntry kEntries[BoosterPopupTable::kCount] = {
    {"booster1", 1, "superstorm", "superstorm_info", "Booster1", 49},
    {"booster2", 2, "thunderbolt", "thunderbolt_info", "Booster2", 25},
    {"booster3", 3, "shockwave", "shockwave_info", "Booster3", 25},
    {"booster4", 4, "chakra_charge", "chakra_charge_info", "PreLevelBooster1", 39},
    {"booster5", 5, "mine_field", "mine_field_info", "PreLevelBooster2", 19},
    {"booster6", 6, "rainbow_rush", "rainbow_rush_info", "PreLevelBooster3", 24},
};

constexpr size_t kIndexCharacter = 7;

}  // namespace

const BoosterPopupEntry* BoosterPopupTable::Entries() {
    return kEntries;
}

const BoosterPopupEntry* BoosterPopupTable::Find(std::string_view name) {
    for (const BoosterPopupEntry& entry : kEntries)
        if (name == entry.name) return &entry;
    return nullptr;
}

// The prefix and the range go unchecked: "booster4" gives 4, "booster12" gives 1 and "booster9"
// gives 9, which has no entry.
int32_t BoosterPopupTable::IndexFromName(std::string_view name) {
    if (name.size() <= kIndexCharacter) return 0;
    const char c = name[kIndexCharacter];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
