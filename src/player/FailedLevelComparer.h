#pragma once

#include "player/FailedLevel.h"

// Orders fail records by level number, ascending; equal numbers compare equal.
class FailedLevelComparer {
public:
    static int Compare(const FailedLevel& x, const FailedLevel& y) {
        return x.levelNumber < y.levelNumber ? -1 : (x.levelNumber > y.levelNumber ? 1 : 0);
    }
    bool operator()(const FailedLevel& x, const FailedLevel& y) const { return Compare(x, y) < 0; }
};
