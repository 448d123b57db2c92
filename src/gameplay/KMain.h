#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/KLevel.h"

class KLevelPath;

// The level controller of the level scene.
class KMain : public MonoSingleton<KMain> {
public:
    // A marble's length in path points: its diameter over the point spacing, worked out once.
    static int32_t GetBallSizeInPath();

    // The running level's record, already balanced.
    KLevel currentLevel;
    // One per path, in file order.
    std::vector<engine::Handle<KLevelPath>> levelPaths;
    // The level's paths are made next to this object.
    engine::Handle<engine::GameObject> BackgroundRoot;

    // Pre-level boosters applied to this level.
    bool hasChakraChargePowerUp = false;
    bool hasMinesFieldPowerUp = false;
    bool hasRainbowRushPowerUpPowerUp = false;
    // Marble counts at which the feed turns a new marble into a mine.
    std::vector<int32_t> preDefinedMinesBall;

    static int32_t ballSizeInPath;
};
