#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/FailedLevel.h"

// Per level, how often the player failed it; stored as JSON under "LEVELS_FAILED". The list is
// kept in ascending order of level number.
class LevelFailData {
public:
    LevelFailData() = default;

    // Records one failure of the level, stores the whole record and returns the level's count.
    int32_t AddLevelFailed(int32_t levelNumber);
    // The count of the highest level failed; 0 when nothing was failed.
    int32_t GetLastLevelFailCount() const;
    int32_t GetFailCount(int32_t levelNumber) const;
    // The level's entry, or none; valid until the record next changes.
    FailedLevel* GetFailedLevelData(int32_t levelNumber);
    const FailedLevel* GetFailedLevelData(int32_t levelNumber) const;

    // The stored form: {"failedLevels":[{"levelNumber":..,"failCount":..,"lastFailTicks":..}]}.
    std::string ToJson() const;
    // Empty text or text that does not read as a record gives an empty record (logged).
    static LevelFailData FromJson(const std::string& text);
    // The record stored under "LEVELS_FAILED" for the signed-in player.
    static LevelFailData Load();

    std::vector<FailedLevel> failedLevels;

    template <class F>
    void JsonFields(F& f) {
        f.field("failedLevels", failedLevels);
    }
};
