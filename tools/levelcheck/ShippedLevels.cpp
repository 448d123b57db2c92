/*
 * Loads the shipped level data in one pass, keeping what succeeded beside a text line for each
 * thing that did not. Load takes the level count, then the level tables of the map parts, then the
 * level records, and joins record and table entry by level number. PathFile builds a path file the
 * first time a level names it and serves it from pathFiles afterwards. The loaded levels point
 * into that map, so its entries must stay in place as long as the levels are used.
 */
#include "ShippedLevels.h"

#include "foundation/KGameSettings.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMetaData.h"

namespace levelcheck {

// Map nodes do not move when others are inserted, so the returned pointer stays valid while later
// files are added. A number that fails to load gets no entry and returns null.
const BuiltPathFile* ShippedLevels::PathFile(int32_t number) {
    if (auto known = pathFiles.find(number); known != pathFiles.end()) return &known->second;
    BuiltPathFile file;
    file.number = number;
    auto elements = KMetaData::LoadPathFile(number, file.isSpline);
    if (!elements) {
        failures.push_back(elements.error());
        return nullptr;
    }
    file.elements = std::move(*elements);
    std::vector<KLevelPath> built(file.elements.paths.size());
    for (size_t i = 0; i < built.size(); ++i) KMetaData::BuildPath(file.elements.paths[i], file.isSpline, built[i]);
    // Crossings between paths are worked out for exactly two paths. Both must be built by now and
    // still hold their points, which the next loop moves out.
    if (built.size() == 2) KMetaData::CalculateMultiPathCrosses(built[0], built[1]);
    for (size_t i = 0; i < built.size(); ++i) {
        BuiltPath path;
        path.points = std::move(built[i].pathCordinatesArray);
        path.pathCrosses = built[i].pathCrosses;
        path.pathCrossesBackward = built[i].pathCrossesBackward;
        path.storedForward = file.elements.paths[i].intersectionsForward;
        path.storedBackward = file.elements.paths[i].intersectionsBackward;
        file.paths.push_back(std::move(path));
    }
    return &pathFiles.emplace(number, std::move(file)).first->second;
}

ShippedLevels ShippedLevels::Load() {
    ShippedLevels shipped;
    shipped.levelCount = KMetaData::GetNumberOfAllLevels();
    if (shipped.levelCount <= 0) {
        shipped.failures.push_back("the chapter data gives no levels");
        return shipped;
    }
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    // The list holds running totals: part p covers levels parts[p - 1] + 1 to parts[p], which is
    // why the loop below starts at 1. A last total of 40 with 45 levels reports 41 to 45.
    if (parts.back() != shipped.levelCount)
        shipped.failures.push_back("levels " + std::to_string(parts.back() + 1) + " to " +
                                   std::to_string(shipped.levelCount) + " lie beyond the last whole map part");
    std::map<int32_t, LevelData> entries;
    for (size_t part = 1; part < parts.size(); ++part) {
        auto table = KMetaData::DeserializeLevelsDataFromJSON(int32_t(part), false);
        if (!table) {
            shipped.failures.push_back(table.error());
            continue;
        }
        if (int32_t(table->size()) != parts[part] - parts[part - 1])
            shipped.failures.push_back("the level table of map part " + std::to_string(part) + " has " +
                                       std::to_string(table->size()) + " entries for " +
                                       std::to_string(parts[part] - parts[part - 1]) + " levels");
        // insert keeps an existing key, so a level number found in two tables keeps the entry of
        // the earlier part.
        entries.insert(table->begin(), table->end());
    }
    for (int32_t number = 1; number <= shipped.levelCount; ++number) {
        auto record = KLevel::LoadLevel(number);
        if (!record) {
            shipped.failures.push_back("level " + std::to_string(number) + ": " + record.error());
            continue;
        }
        auto entry = entries.find(number);
        if (entry == entries.end()) {
            shipped.failures.push_back("level " + std::to_string(number) + " has no level table entry");
            continue;
        }
        const BuiltPathFile* paths = shipped.PathFile(record->pathIndex);
        // PathFile has already noted the failure, so the level is just left out.
        if (!paths) continue;
        shipped.levels.push_back(LoadedLevel{number, std::move(*record), entry->second, paths});
    }
    return shipped;
}

}  // namespace levelcheck
