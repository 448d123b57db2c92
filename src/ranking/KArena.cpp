#include "ranking/KArena.h"

#include <algorithm>

#include "foundation/TimeProvider.h"

KArena::ArenaState KArena::GetArenaState(const std::optional<KArenaData>& data) {
    if (!data) return ArenaState::NOTACTIVE;
    if (data->version < 0) {
        const bool allWon =
            std::all_of(data->arenaLevels.begin(), data->arenaLevels.end(),
                        [](const KArenaData::KArenaLevel& level) { return level.score != 0; });
        return allWon ? ArenaState::WIN : ArenaState::LOSS;
    }
    const engine::DateTime now = TimeProvider::Current().Now();
    // An accepted arena whose time ran out was lost.
    if (data->end < now && data->start == engine::DateTime::MinValue) return ArenaState::LOSS;
    if (data->end < now || data->start > now) return ArenaState::NOTACTIVE;
    if (data->time < 0) return ArenaState::LOADEDFROMWEB;
    if (data->time > 0) return ArenaState::ACTIVEANDCOUNTING;
    return ArenaState::NOTACTIVE;
}

std::string KArena::GetSceneToLoad(const std::string& name) {
    const ArenaState state = GetArenaState();
    return state == ArenaState::LOADEDFROMWEB || state == ArenaState::ACTIVEANDCOUNTING ? name : "SceneMap";
}
