#pragma once

#include "engine/Routine.h"

// A loader of the game: the whole start-up sequence of one kind of build.
class ILoadGame {
public:
    virtual ~ILoadGame() = default;
    virtual engine::Routine StartInit() = 0;
};
