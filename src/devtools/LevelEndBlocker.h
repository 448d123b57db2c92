#pragma once

// Debug switch: while set, no level can be lost.
class LevelEndBlocker {
public:
    static inline bool ShouldBlockEnd = false;
};
