#pragma once

#include <string>
#include <vector>

#include "gameplay/specials/SpecialBallEffectsTypes.h"

class KLevel;

// One overlay kind of the pool, as set on the scene: the templates of its two parts (either may
// be empty), and the level record fields that tell how often the kind shows.
struct SpecialBallEffect {
    SpecialBallEffectsTypes ballTypeEffect = SpecialBallEffectsTypes::Pearl;
    std::string rotateablePart;
    std::string nonRotateablePart;
    std::vector<std::string> percentageParts;

    // The sum of the named fields of the level record: a number adds itself, a list of numbers
    // its sum; any other (or missing) field is logged and adds nothing.
    float GetPercentageToShow(const KLevel& currentLevel) const;
};
