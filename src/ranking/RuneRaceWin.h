#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The rune race's result view of a won level: the main rune and the level's rune total counting
// up. `ended` tells the level's popup that its buttons may come.
class RuneRaceWin : public engine::Component {
public:
    static constexpr float kCountSeconds = 1.0f;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Image> runeImage;
    engine::Handle<engine::Text> runesCount;
    int32_t score = 0;
    std::array<int32_t, 5> scores{};
    std::array<int32_t, 5> amounts{};
    bool ended = false;

    void StartVisuals();
    // Counts the total up; the view's animation starts it.
    engine::Routine AnimateScore();

private:
    engine::RoutineHandle count_;
};
