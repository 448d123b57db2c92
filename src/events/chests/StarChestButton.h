#pragma once

#include <cstdint>
#include <optional>

#include "events/chests/ChestButtonBase.h"
#include "events/chests/SCData.h"

// The star chest's progress on the level-complete screen: stars of the goal, the stars just won
// flying in with an animation.
class StarChestButton : public ChestButtonBase {
public:
    static constexpr const char* TemplateName = "StarChestButton";

    // Set by Setup when stars were gained and the counter waits for the animation.
    bool playAnimation = false;
    std::optional<SCData> record;

    void Setup(const SCData& data);
    void SetAction();
    void SetStarCount(int32_t collected, int32_t needed);
    void UpdateStarChestLabel(int32_t collected, int32_t needed);
    void UpdateProgressText();
    void ShowCollectedStars();

    void PlayGain() override { ShowCollectedStars(); }

    static void RegisterTemplate();
};
