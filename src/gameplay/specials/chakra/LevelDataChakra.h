#pragma once

#include <cstdint>

// A chakra pre-fill waiting for one level, written when the player earned it before the level
// (the chakra advertisement of the level-start popup) and used up at that level's start.
struct LevelDataChakra {
    int32_t Level = 0;  // the level number; in the arena the arena level index
    bool Arena = false;
    float Fill = 0;  // meter level to start with, 0 to 1

    bool operator==(const LevelDataChakra&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Level", Level);
        f.field("Arena", Arena);
        f.field("Fill", Fill);
    }
};
