#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/MonoSingleton.h"

// The heads-up display of a marble level. So far the pre-level booster's button, which the level
// start hides and shows again, larger, for the rainbow rush, the level clock, and the points of
// bursts.
class KHUD : public MonoSingleton<KHUD> {
public:
    // Points of a burst of the match rule, with the level controller's combo counter.
    void IncreseScoreTask(int32_t ballCount, engine::Vector3 position);
    // Points of a burst by a special marble.
    void IncreseScoreSpecial(int32_t ballCount, engine::Vector3 position);
    // Points of a burst by a booster.
    void IncreseScoreBooster(int32_t ballCount, engine::Vector3 position);
    // Adds the points to the level score.
    void IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel, int32_t comboCounter);

    engine::Handle<engine::GameObject> PreLevelBooster;
    // The level clock in seconds.
    float tempTimeInLevel = 0;
};
