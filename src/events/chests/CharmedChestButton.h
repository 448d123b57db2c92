#pragma once

#include <cstdint>
#include <optional>

#include "events/chests/CCData.h"
#include "events/chests/ChestButtonBase.h"

// The charmed chest's progress on the level-complete screen: levels passed of the goal, the level
// just won counting in with an animation.
class CharmedChestButton : public ChestButtonBase {
public:
    static constexpr const char* TemplateName = "CharmedChestButton";

    // The counter first shows the count before the level just won, which the animation adds.
    bool showAnimation = false;
    std::optional<CCData> record;

    void Setup(const CCData& data);
    void SetLevelCount(int32_t passed, int32_t needed);
    void UpdateCharmedChestProgress();
    void ShowCharmedChestPassedLevel();

    void PlayGain() override { ShowCharmedChestPassedLevel(); }

    static void RegisterTemplate();
};
