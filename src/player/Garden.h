#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "player/GardenElement.h"

// The player's garden: the table version it follows and its elements by name.
class Garden {
public:
    Garden() = default;
    Garden(int32_t version, std::map<std::string, GardenElement> gardenElements)
        : version(version), gardenElements(std::move(gardenElements)) {}

    int32_t version = 0;
    int32_t totalUpgrades = 0;
    std::map<std::string, GardenElement> gardenElements;

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("totalUpgrades", totalUpgrades);
        f.field("gardenElements", gardenElements);
    }
};
