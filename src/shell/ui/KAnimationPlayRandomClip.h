#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"

// Picks which of several variants an animation plays through the animator's integer parameter
// "condition"; its animations call RandomizeCondition to draw the next one.
class KAnimationPlayRandomClip : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    int32_t numberOfConditions = 0;
    int32_t condition = 0;

    void Awake() override;
    void Start() override;
    // condition = a draw from 0 to numberOfConditions - 1, handed to the animator.
    void RandomizeCondition();
};
