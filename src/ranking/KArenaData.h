#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The arena's record, stored as JSON under "ARENADATA", and the process-wide state of the arena
// level being played. So far the levels in play order with their scores; the rest of the record
// joins it with the arena.
class KArenaData {
public:
    struct KArenaLevel {
        // The game level played at this position.
        int32_t levelIndex = 0;
        // 0 until won; a level counts as completed when its score is above 0.
        int32_t score = 0;

        template <class F>
        void JsonFields(F& f) {
            f.field("levelIndex", levelIndex);
            f.field("score", score);
        }
    };

    std::vector<KArenaLevel> arenaLevels;

    template <class F>
    void JsonFields(F& f) {
        f.field("arenaLevels", arenaLevels);
    }

    // The stored record; none when nothing is stored or it does not read.
    static std::optional<KArenaData> GetArenaDataFromDevice();

    // An arena level is being played.
    static inline bool arenaPlaying = false;
    // Index of the arena level being played.
    static inline int32_t arenaLevelIndex = 0;
};
