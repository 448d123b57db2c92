#pragma once

#include <cstdint>

// The chapters of the world map. So far which chapter holds a level.
class KChapters {
public:
    // The first chapter whose end level is not below the level; 1 when none.
    static int32_t GetChapterNumber(int32_t level);
};
