#include "gameplay/LevelStatsForQuest.h"

#include <algorithm>

void LevelStatsForQuest::AddDestroyedBall(KBallType type) {
    allDestroyedBalls.push_back(type);
    if (type != KBallType::megakumbafire_ball) return;
    auto bomb = std::find(allDestroyedBalls.begin(), allDestroyedBalls.end(), KBallType::colorBomb_ball);
    if (bomb != allDestroyedBalls.end()) allDestroyedBalls.erase(bomb);
}
