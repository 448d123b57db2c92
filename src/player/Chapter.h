/*
 * Carries the computed figures of one chapter as a plain value, filled by the constructor or left
 * at zeros and an empty name.
 */
#pragma once

#include <cstdint>
#include <string>

// One chapter of the map as the chapter list builds it; not stored.
struct Chapter {
    Chapter() = default;
    Chapter(std::string name, int32_t chapterNumber, int32_t starsCollected, int32_t starsAvailable,
            int32_t levelsAvailable, int32_t startLevel, int32_t endLevel)
        : name(std::move(name)),
          chapterNumber(chapterNumber),
          starsCollected(starsCollected),
          starsAvailable(starsAvailable),
          levelsAvailable(levelsAvailable),
          startLevel(startLevel),
          endLevel(endLevel) {}

    std::string name;
    int32_t chapterNumber = 0;
    int32_t starsCollected = 0;
    int32_t starsAvailable = 0;
    int32_t levelsAvailable = 0;
    int32_t startLevel = 0;
    int32_t endLevel = 0;

    // Compares the members one by one, name included, so a field added later takes part without a
    // change here.
    bool operator==(const Chapter&) const = default;
};
