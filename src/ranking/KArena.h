#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "gameplay/LevelData.h"
#include "ranking/KArenaData.h"

// The arena's rules that read its record: its state, where it is offered and where it is entered.
class KArena {
public:
    enum class ArenaState : int32_t {
        NOTACTIVE = 0,
        LOADEDFROMWEB = 1,
        ACTIVEANDCOUNTING = 2,
        WIN = 3,
        LOSS = 4
    };

    // The state of a record against the local clock; NOTACTIVE without one.
    static ArenaState GetArenaState(const std::optional<KArenaData>& data);
    // The state of the stored record.
    static ArenaState GetArenaState() { return GetArenaState(KArenaData::GetArenaDataFromDevice()); }

    // The passed-level count from which the map offers the arena.
    static int32_t GetArenaMinLevel() { return 85; }
    // `name` while the arena runs (loaded from the web, or active and counting); the map
    // otherwise, so a finished arena is never entered.
    static std::string GetSceneToLoad(const std::string& name);

    // A game level's table entry, from the table of its map part (read once and kept); none,
    // logged, for a level the game does not have.
    static std::optional<LevelData> GetLevelData(int32_t levelNumber);
    static inline std::map<int32_t, LevelData> levelsData;
};
