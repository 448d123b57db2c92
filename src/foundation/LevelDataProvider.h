#pragma once

#include <cstdint>

// Level progress as quests and timed events ask for it.
class LevelDataProvider {
public:
    // Levels with a stored score (capped at the number of levels).
    int32_t CompletedLevelsCount() const;
    int32_t TotalLevelsCount() const;
    bool AreShootersUnlocked() const;
    bool AllLevelsAreCleared() const { return CompletedLevelsCount() == TotalLevelsCount(); }
};
