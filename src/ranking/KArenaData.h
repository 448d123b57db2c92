#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Reward.h"
#include "engine/DateTime.h"

// The arena's record, stored as JSON under "ARENADATA", its lives and infinite lives, and the
// process-wide state of the arena level being played. Every operation re-reads the stored record
// and writes it back whole.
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
    // Set when a running arena is accepted.
    engine::DateTime notificationStartTime;
    // A user-journey arena skips the version and level-count checks of acceptance.
    bool isUserJourney = false;
    // False for the marble challenge.
    bool canDie = true;
    std::vector<KArenaLevel> arenaLevels;
    // Marble challenge only: the scores saved when a level starts.
    std::optional<std::vector<KArenaLevel>> arenaLevelsBackup;
    // The highest game level the arena plays.
    int32_t maxLevel = 0;

    bool IsMarbleChallenge() const { return !canDie; }

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("time", time);
        f.field("start", start);
        f.field("end", end);
        f.field("notificationStartTime", notificationStartTime);
        f.field("isUserJourney", isUserJourney);
        f.field("canDie", canDie);
        f.field("arenaLevels", arenaLevels);
        f.field("arenaLevelsBackup", arenaLevelsBackup);
        f.field("maxLevel", maxLevel);
    }

    // The stored record; none when nothing is stored or it does not read.
    static std::optional<KArenaData> GetArenaDataFromDevice();
    // Takes an arena from the backend: a newer one whose window is open starts with full lives;
    // one that starts later is only announced to the events sidebar; anything else leaves the
    // stored arena as it was, except an arena beyond the shipped levels or out of its window,
    // which erases it.
    static void SetArenaData(const std::string& text);

    static void SetArenaDataOnDevice(const std::string& text);
    static void SetArenaDataOnDevice(const KArenaData& data);

    // Lives rise by n, to at most 5. In the challenge a lost run's scores come back from the
    // backup taken when the level started.
    static void AddArenaLives(int32_t n);
    // The cost of a level start. In the challenge the run's scores move to the backup first (the
    // level is won back or the run is lost); no life goes while the arena's infinite lives run.
    static void RemoveArenaLife();
    // The won arena level at arenaLevelIndex keeps the better of its scores (at least 1, so it
    // counts as completed); in the challenge the run's other scores come back from the backup.
    // The next scene entry walks the heroine on.
    static void ArenaLevelWon(int32_t score);

    static bool ArenaInfinityLivesPlayON();
    static void SetInfinityLivesPlay(int32_t seconds);
    static std::string InfinityLivesArenaTimeLeftString();

    // The stored arena ends a second ago, or fails now.
    static void EndArena();
    static void FailArena();

    // Developer arenas: ten levels with three chests, a challenge of three, and a long arena of
    // twenty-five (as text).
    static KArenaData GetDefaultArenaData();
    static KArenaData GetDefaultArenaChallengeData();
    static std::string GetArenaDataTest();

    static constexpr int32_t kMaxLives = 5;
    static constexpr int32_t kSecondsPerLife = 1800;

    // An arena level is being played.
    static inline bool arenaPlaying = false;
    // Index of the arena level being played.
    static inline int32_t arenaLevelIndex = 0;
    // The game level number of the arena level being played.
    static inline int32_t arenaLevelNumber = 0;
    // The next arena scene entry walks the heroine from the last completed pin to the next.
    static inline bool arenaLevelJustPassed = false;
    // The arena's own lives (stored).
    static int32_t arenaLives();
    static void arenaLives(int32_t value);
    // From when the refill clock counts; the minimum date when it never ran.
    static engine::DateTime last5ArenaLivesTime();
    static void last5ArenaLivesTime(engine::DateTime value);
    // The end of the arena's infinite lives; the minimum date for none.
    static engine::DateTime infinityLivesArenaEndTime();
    static void infinityLivesArenaEndTime(engine::DateTime value);
};
