#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gameplay/specials/shooters/ShooterData.h"

// The roster of shooters. For now only the roster itself, which rewards read.
class ShooterManager {
public:
    static ShooterManager& Instance();

    // The roster by shooter id, in the order the assets were found.
    std::vector<std::pair<std::string, ShooterData>> shooters;
};
