#pragma once

#include "engine/Component.h"

// The rune race's in-level object: it brings the level's tally and the power-up effects onto
// the spawner's object, where the runes live.
class RuneRaceIngameController : public engine::Component {
public:
    void Start() override;
};
