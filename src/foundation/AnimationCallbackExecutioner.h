#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/UIEvent.h"

// Callbacks that authored animations call by index at their key moments.
class AnimationCallbackExecutioner : public engine::Component {
public:
    std::vector<engine::UIEvent<>> animationEvents;

    // An index outside the list is logged (with the debug switch) and ignored.
    void InvokeAt(int index);
};
