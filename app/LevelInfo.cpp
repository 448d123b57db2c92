/*
 * Prints what the game's data says about one level: its table entry, its settings and its paths.
 * The level record is loaded first because it names the path file. A missing table entry is just
 * reported in the output, while a missing record or path file ends with exit code 1. The engine
 * runs only while the paths are built and printed.
 */
#include "LevelInfo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/JsonRecord.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KLevel.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KMetaData.h"

namespace {

const char* TypeName(LevelType type) {
    switch (type) {
        case LevelType::NONE:
            return "NONE";
        case LevelType::DESTROY_ALL:
            return "DESTROY_ALL";
        case LevelType::TIMED:
            return "TIMED";
        case LevelType::DRAGONFLY:
            return "DRAGONFLY";
        case LevelType::VIZOZUD:
            return "VIZOZUD";
    }
    return "unknown";
}

std::string Join(const std::vector<int32_t>& values) {
    if (values.empty()) return "-";
    std::string out;
    // The separator depends on whether anything is written yet, so 3 and 5 give "3 5" with no
    // leading space.
    for (int32_t v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
    return out;
}

// Every setting the record has on: members that are not zero, false or empty.
void PrintSettings(const KLevel& level) {
    engine::Json json = engine::JsonRecord::ToJson(level);
    std::printf("settings:\n");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const engine::Json& v = it.value();
        // Reading numbers as double lets one comparison cover both whole and fractional zeros.
        bool off = (v.is_number() && v.get<double>() == 0) || (v.is_boolean() && !v.get<bool>()) ||
                   ((v.is_array() || v.is_object()) && v.empty());
        if (!off) std::printf("  %-30s %s\n", it.key().c_str(), engine::JsonRecord::Dump(v).c_str());
    }
}

// The map part whose table holds the level: mapLevelParts[P - 1] < level <= mapLevelParts[P], the
// last part taking every level after its start.
void PrintTableEntry(int32_t levelIndex) {
    const std::vector<int32_t>& parts = KGameSettings::mapLevelParts();
    // The search starts at 1 because entry 0 is only the lower bound of the first part. With parts
    // {0, 20, 50}, level 20 stays in part 1, level 21 goes to part 2, and level 51 passes the last
    // entry and lands in part 3.
    size_t part = 1;
    while (part < parts.size() && levelIndex > parts[part]) ++part;
    auto table = KMetaData::DeserializeLevelsDataFromJSON(static_cast<int32_t>(part), true);
    if (!table) {
        std::printf("table: %s\n", table.error().c_str());
        return;
    }
    auto entry = table->find(levelIndex);
    if (entry == table->end()) {
        std::printf("table: map part %zu has no entry for level %d\n", part, levelIndex);
        return;
    }
    const LevelData& d = entry->second;
    std::printf("table: map part %zu, \"%s\", type %s, stars %s, %s\n", part, d.levelName.c_str(),
                TypeName(d.levelType), Join(d.scoreStars).c_str(), d.hardLevel ? "hard" : "not hard");
}

bool PrintPaths(int32_t pathIndex) {
    bool isSpline = false;
    // Loaded before the app is created, so a failure can return without a shutdown. The same
    // isSpline flag then goes to LoadPathsData with the file.
    auto file = KMetaData::LoadPathFile(pathIndex, isSpline);
    if (!file) {
        std::fprintf(stderr, "marble levelinfo: %s\n", file.error().c_str());
        return false;
    }
    engine::App app;
    auto* meta = engine::GameObject::Create("MetaData")->AddComponent<KMetaData>();
    // These are plain pointers to paths built while the app is up, so everything read from them is
    // printed before Shutdown.
    std::vector<KLevelPath*> paths = meta->LoadPathsData(*file, isSpline);
    std::printf(
        "path file %d: %s form, %zu path%s, %zu shooter position%s, %zu lucky-charm places, %zu boss "
        "stands\n",
        pathIndex, isSpline ? "spline" : "older", paths.size(), paths.size() == 1 ? "" : "s",
        file->shooterPositions.size(), file->shooterPositions.size() == 1 ? "" : "s",
        KMetaData::flowerCordinates.size(), file->vizozudCoordinates.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const KLevelPath& path = *paths[i];
        // The length in marbles is a whole-number division that drops a partial marble: if a
        // marble took 40 points, 1039 points would print as 25 marbles.
        std::printf("  path %zu: %zu points (%.3f world units), %zu marbles long\n", i + 1,
                    path.pathCordinatesArray.size(),
                    path.pathCordinatesArray.size() * KMetaData::pathPointSpacing,
                    path.pathCordinatesArray.size() / static_cast<size_t>(KMain::GetBallSizeInPath()));
        std::printf("    crossings, first pass: %s\n", Join(path.pathCrosses).c_str());
        std::printf("    crossings, later pass: %s\n", Join(path.pathCrossesBackward).c_str());
    }
    app.Shutdown();
    return true;
}

}  // namespace

int RunLevelInfo(const Options& options) {
    if (!options.level) {
        std::fprintf(stderr, "marble levelinfo: --level N is required\n%s", Options::Usage());
        return 2;
    }
    const int32_t levelIndex = *options.level;
    auto level = KLevel::LoadLevel(levelIndex);
    if (!level) {
        std::fprintf(stderr, "marble levelinfo: %s\n", level.error().c_str());
        return 1;
    }
    std::printf("level %d\n", levelIndex);
    PrintTableEntry(levelIndex);
    PrintSettings(*level);
    return PrintPaths(level->pathIndex) ? 0 : 1;
}
