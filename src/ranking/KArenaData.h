#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Reward.h"
#include "engine/DateTime.h"

// The arena's record, stored as JSON under "ARENADATA", and the process-wide state of the arena
// level being played. So far what the arena's state is read from; the rest of the record joins
// it with the arena.
class KArenaData {
public:
    enum class TCTtype : int32_t { WOOD = 0, SILVER = 1, GOLD = 2 };

    // The chest on an arena level; its rewards go (absent) once it has been opened.
    struct TCArenaReward {
        TCTtype tcType = TCTtype::WOOD;
        std::optional<std::vector<Reward>> rewardItems;

        template <class F>
        void JsonFields(F& f) {
            f.field("tcType", tcType);
            f.field("rewardItems", rewardItems);
        }
    };

    struct KArenaLevel {
        // The game level played at this position.
        int32_t levelIndex = 0;
        // 0 until won; a level counts as completed when its score is above 0.
        int32_t score = 0;
        // Absent on levels without a chest.
        std::optional<TCArenaReward> treasureChest;

        template <class F>
        void JsonFields(F& f) {
            f.field("levelIndex", levelIndex);
            f.field("score", score);
            f.field("treasureChest", treasureChest);
        }
    };

    // Negative once the last chest is opened (finished).
    int32_t version = 0;
    // Minutes, signed: negative until the arena scene is entered, positive after, 0 closed.
    float time = 0;
    // The minimum date while an accepted arena runs.
    engine::DateTime start;
    engine::DateTime end;
    // False for the marble challenge.
    bool canDie = true;
    std::vector<KArenaLevel> arenaLevels;

    bool IsMarbleChallenge() const { return !canDie; }

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("time", time);
        f.field("start", start);
        f.field("end", end);
        f.field("canDie", canDie);
        f.field("arenaLevels", arenaLevels);
    }

    // The stored record; none when nothing is stored or it does not read.
    static std::optional<KArenaData> GetArenaDataFromDevice();

    // An arena level is being played.
    static inline bool arenaPlaying = false;
    // Index of the arena level being played.
    static inline int32_t arenaLevelIndex = 0;
    // The game level played at that index.
    static inline int32_t arenaLevelNumber = 0;
};
