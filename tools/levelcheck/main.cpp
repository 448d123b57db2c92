// levelcheck: loads every shipped level through the game's loaders and reports what would make
// a level broken or unfair.
//   levelcheck            exit 0: all sound; 1: problems found; 2: a level does not load
#include <cstdio>

#include "LevelChecks.h"
#include "PlayCheck.h"
#include "ShippedLevels.h"

int main() {
    using namespace levelcheck;
    ShippedLevels shipped = ShippedLevels::Load();
    for (const auto& failure : shipped.failures) std::printf("load: %s\n", failure.c_str());

    size_t problems = 0;
    for (const auto& [number, file] : shipped.pathFiles) {
        auto found = LevelChecks::Geometry(file);
        auto crossings = LevelChecks::Crossings(file);
        found.insert(found.end(), crossings.begin(), crossings.end());
        for (const auto& line : found) std::printf("path file %d: %s\n", number, line.c_str());
        problems += found.size();
    }
    for (const auto& level : shipped.levels) {
        for (const auto& line : LevelChecks::All(level)) {
            std::printf("level %d: %s\n", level.number, line.c_str());
            ++problems;
        }
    }

    PlayCheck::Report report = PlayCheck::Run(shipped);
    for (const auto& line : report.lines) std::printf("%s\n", line.c_str());
    problems += report.failures;

    std::printf("levelcheck: %zu levels and %zu path files loaded, %zu load failures, %zu problems\n",
                shipped.levels.size(), shipped.pathFiles.size(), shipped.failures.size(), problems);
    if (!shipped.failures.empty()) return 2;
    return problems == 0 ? 0 : 1;
}
