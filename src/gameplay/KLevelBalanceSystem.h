#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameplay/KLevel.h"

// Dynamic difficulty: counts how often the player failed their next level and, once the count
// passes the level's threshold, eases that level when it loads.
class KLevelBalanceSystem {
public:
    // Reads the stored counts once per run and adds every completed level with count 0.
    static void LoadLevelFail();
    // Counts a failure (or notes a success) of the player's next level; nothing in the arena.
    static void SetLevelFail(int32_t level, bool isFail);
    // The record, eased when it is the player's next level and its count is due.
    static KLevel GetBalancedLevel(KLevel level);

    static int32_t GetLevelFailCount(int32_t level);
    static int32_t GetNUmberOfFailsForLevel(int32_t level) { return GetLevelFailCount(level); }
    static int32_t GetNUmberOfAllFails();
    // "12 - 3;13 - 0;" for every entry.
    static std::string GetLevelFailString();
    // "1,1,2," for {1, 1, 2}.
    static std::string GetArrayString(const std::vector<int32_t>& array);

    // One easing step and its three parts.
    static void Change_LVL(KLevel& level, bool isFirstStep);
    static std::vector<int32_t> Change_RNDFactor(const std::vector<int32_t>& array, bool isFirstStep);
    static float Change_ChakraSpeed(float value, bool isFirstStep);
    static int32_t Change_SpeedOfBall(int32_t value, bool isFirstStep);

    // Fresh state for tests.
    static void ResetForTests();

    static std::map<int32_t, int32_t> levelFail;
    static bool isLevelsInitialised;

private:
    static void Store();
};
