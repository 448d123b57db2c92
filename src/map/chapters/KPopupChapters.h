#pragma once

#include <cstdint>
#include <string>

#include "player/Chapter.h"

// The chapters popup, from which the player jumps to any unlocked chapter. So far the choices it
// makes when it is built: how many chapters are open, each card's state, and the chapter it
// shows first.
class KPopupChapters {
public:
    // Every chapter once all levels are scored, else up to the chapter of the next level.
    static int32_t UnlockedCount();
    // The state a card plays on creation: "LockedDefaultState" past the unlocked count,
    // "InProgressDefaultState" while stars are missing, the completion transition for the chapter
    // just completed, else "CompletedDefaultState".
    static std::string CardState(const Chapter& chapter, int32_t unlockedCount, int32_t chapterCompleted);
    // The chapter featured on the first frame: the one just completed, else the chapter of the
    // last scored level, or the next one when that level closes a part and is not the last level.
    static int32_t FeaturedChapter(int32_t chapterCompleted);
};
