/*
 * Derives an arena's state from its record, testing the sign of version first, then the window
 * against the clock, then the sign of time. GetSceneToLoad applies that state to the stored
 * record. GetLevelData is separate: it answers from levelsData, a table shared by the whole
 * process that fills up one map part at a time as levels are asked for.
 */
#include "ranking/KArena.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KSceneMap.h"

KArena::ArenaState KArena::GetArenaState(const std::optional<KArenaData>& data) {
    if (!data) return ArenaState::NOTACTIVE;
    // A negative version is judged by the scores alone, whatever the clock says: one level still
    // at 0 makes it a LOSS.
    if (data->version < 0) {
        const bool allWon =
            std::all_of(data->arenaLevels.begin(), data->arenaLevels.end(),
                        [](const KArenaData::KArenaLevel& level) { return level.score != 0; });
        return allWon ? ArenaState::WIN : ArenaState::LOSS;
    }
    const engine::DateTime now = TimeProvider::Current().Now();
    // An accepted arena whose time ran out was lost.
    if (data->end < now && data->start == engine::DateTime::MinValue) return ArenaState::LOSS;
    // Both comparisons are strict, so the exact moments of start and end still belong to the
    // window.
    if (data->end < now || data->start > now) return ArenaState::NOTACTIVE;
    if (data->time < 0) return ArenaState::LOADEDFROMWEB;
    if (data->time > 0) return ArenaState::ACTIVEANDCOUNTING;
    return ArenaState::NOTACTIVE;
}

std::string KArena::GetSceneToLoad(const std::string& name) {
    const ArenaState state = GetArenaState();
    return state == ArenaState::LOADEDFROMWEB || state == ArenaState::ACTIVEANDCOUNTING ? name : "SceneMap";
}

std::optional<LevelData> KArena::GetLevelData(int32_t levelNumber) {
    if (auto cached = levelsData.find(levelNumber); cached != levelsData.end()) return cached->second;
    // The map parts are counted by zero-based level index, whose 0 means the current part.
    const int32_t part = levelNumber <= 1 ? 1 : KSceneMap::GetMapPart(levelNumber - 1);
    auto table = KMetaData::DeserializeLevelsDataFromJSON(part, true);
    if (!table) {
        engine::Log::Error("Arena level " + std::to_string(levelNumber) + " does not load: " + table.error());
        return std::nullopt;
    }
    // emplace leaves entries that are already cached as they are.
    for (const auto& [number, entry] : *table) levelsData.emplace(number, entry);
    if (auto found = levelsData.find(levelNumber); found != levelsData.end()) return found->second;
    engine::Log::Error("Arena level " + std::to_string(levelNumber) + " is not a level of this game");
    return std::nullopt;
}
