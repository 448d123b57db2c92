#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelDescription.h"
#include "engine/Result.h"
#include "gameplay/LevelElements.h"

namespace levelgen {

// Builds every shipped level file from the descriptions in one folder: levelN.json per level
// and paths/pathN.json per path file. The same descriptions always give the same bytes.
class Generator {
public:
    // File path under the output folder ("LevelsJSON/level1.json") -> its text.
    using Files = std::map<std::string, std::string>;

    struct Build {
        std::vector<LevelSpec> levels;            // levels 1 .. N in order
        std::map<int32_t, LevelElements> paths;   // path file number -> content
        Files files;
    };

    static engine::Result<Build> FromFolder(const std::string& sourceFolder);

    // Writes the files into `outFolder` (assets/Resources/Game) and removes earlier generated
    // files that the build no longer has. Files whose text is unchanged are not rewritten.
    static engine::Result<void> Write(const Files& files, const std::string& outFolder);
    // The differences between the build and what `outFolder` holds, one line each.
    static std::vector<std::string> Differences(const Files& files, const std::string& outFolder);

    // Last level of each map part for a game of `levelCount` levels: 10, 25, then every 20.
    static std::vector<int32_t> MapPartEnds(int32_t levelCount);

    // Whether a file name is one the generator writes (so may remove).
    static bool IsGeneratedName(const std::string& relativePath);
};

}  // namespace levelgen
