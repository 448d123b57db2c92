#pragma once

#include <cstdint>
#include <string>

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
    // The same with the label's text and colour and where the points came from. `comboCounter`
    // is the award's code: 0 to 5 for bursts and combos, -1 plain awards, -2 the gap bonus, -3 the
    // strike bonus, -4 charm-like bonuses; `positionStays` false maps a world position.
    void IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel,
                      const std::string& additionalStringForLabel, uint32_t additionalTextColor,
                      const std::string& fromWhere, int32_t comboCounter, bool positionStays);
    // After booster `index` (1 superstorm, 2 thunderbolt, 3 shockwave) has acted: records its
    // kind and spends one, unless the player owns none or it was the booster's free tutorial.
    void BoosterCountersFix(int32_t index);

    engine::Handle<engine::GameObject> PreLevelBooster;
    // The level clock in seconds.
    float tempTimeInLevel = 0;
};
