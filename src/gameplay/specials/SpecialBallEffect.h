#pragma once

#include <string>

#include "gameplay/specials/SpecialBallEffectsTypes.h"

// One overlay kind of the pool, as set on the scene: the templates of its two parts (either may
// be empty).
struct SpecialBallEffect {
    SpecialBallEffectsTypes ballTypeEffect = SpecialBallEffectsTypes::Pearl;
    std::string rotateablePart;
    std::string nonRotateablePart;
};
