#pragma once

#include <cstdint>
#include <map>
#include <string>

// The hub of level metadata. For now the number of levels the game has and the level tables of
// all map parts.
class KMetaData {
public:
    static int32_t GetNumberOfAllLevels();
    // Every level table under "Game/LevelsDataJSON" as text, keyed by the map part's number in its
    // name ("levelsData12" is 12); names without a number take -1, -2, ... in the order met.
    static std::map<int32_t, std::string> GetAllChapterData();
};
