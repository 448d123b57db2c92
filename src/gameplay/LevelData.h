#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/LevelType.h"

// One entry of a map part's level table.
struct LevelData {
    std::string levelName;
    std::vector<std::string> levelDescription;
    LevelType levelType = LevelType::NONE;
    // Scores for one, two and three stars.
    std::vector<int32_t> scoreStars;
    bool hardLevel = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("levelName", levelName);
        f.field("levelDescription", levelDescription);
        f.field("levelType", levelType);
        f.field("scoreStars", scoreStars);
        f.field("hardLevel", hardLevel);
    }
};
