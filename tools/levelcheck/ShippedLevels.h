#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelChecks.h"

namespace levelcheck {

// Every shipped level, loaded the way the game loads it: the chapter data's level count, the
// map parts' level tables, each level record and each path file with its paths built.
class ShippedLevels {
public:
    int32_t levelCount = 0;
    std::vector<LoadedLevel> levels;
    std::map<int32_t, BuiltPathFile> pathFiles;
    // What could not be loaded, one line each; a level that fails to load is left out.
    std::vector<std::string> failures;

    static ShippedLevels Load();

private:
    const BuiltPathFile* PathFile(int32_t number);
};

}  // namespace levelcheck
