#pragma once

#include <cstdint>
#include <optional>

#include "ranking/KArenaData.h"

// The arena's rules that read its record. So far its state.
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
};
