#pragma once

#include <vector>

#include "engine/Component.h"
#include "shell/ui/TextBoolPair.h"

// Presets boolean parameters of its object's animator, in list order, when created.
class AnimatorParamsController : public engine::Component {
public:
    std::vector<TextBoolPair> texts;

    void Awake() override;
};
