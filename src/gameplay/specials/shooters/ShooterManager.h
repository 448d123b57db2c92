#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"
#include "gameplay/specials/shooters/ShooterConfig.h"
#include "gameplay/specials/shooters/ShooterData.h"

// The roster of shooters, created on first use. For now only the roster itself, which the
// rewards read.
class ShooterManager : public Singleton<ShooterManager> {
public:
    ShooterManager() { LoadRoster(); }

    // Every shooter asset under "Shooters" that is not hidden, by id, in the order the assets are
    // found; a later asset of the same id replaces the earlier one in its place. An asset that
    // does not read is logged and left out.
    void LoadRoster();

    // The levels with a stored score, plus one, reach the configuration's minimum level.
    bool GotMinimumLevelForShooters() const;

    std::vector<std::pair<std::string, ShooterData>> shooters;
    ShooterConfig shooterConfig;
};
