#pragma once

#include <vector>

#include "gameplay/KBallType.h"

// The statistics of one play of a level.
class LevelStatsForQuest {
public:
    // Records a destroyed marble; a mega fire ball takes the place of the colour bomb it came from.
    void AddDestroyedBall(KBallType type);

    std::vector<KBallType> allDestroyedBalls;
};
