#pragma once

#include <cstdint>

// The hub of level metadata. For now only the number of levels the game has.
class KMetaData {
public:
    static int32_t GetNumberOfAllLevels();
};
