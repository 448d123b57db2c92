#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/MonoSingleton.h"

// The heads-up display of a marble level. So far the pre-level booster's button, which the level
// start hides and shows again, larger, for the rainbow rush, and the one way points are awarded.
class KHUD : public MonoSingleton<KHUD> {
public:
    // Red, green, blue, alpha.
    using Color = std::array<uint8_t, 4>;

    // Adds the points to the level score.
    void IncreseScore(int32_t points, engine::Vector3 positionOfScoreLabel, const std::string& additionalStringForLabel,
                      Color additionalTextColor, const std::string& fromWhere, int32_t comboCounter,
                      bool positionStays);
    // Points of a normal burst of `ballCount` marbles with the current combo counter.
    void IncreseScoreTask(int32_t ballCount, engine::Vector3 position);
    void SetBoosterButtonsInteractable(bool on) { boosterButtonsInteractable = on; }

    bool boosterButtonsInteractable = true;
    // Seconds added to the level's clock (rewinds, plus-5 marbles).
    float tempTimeInLevel = 0;
    engine::Handle<engine::GameObject> PreLevelBooster;
};
