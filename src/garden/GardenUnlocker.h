#pragma once

#include <cstdint>

#include "shell/popups/IFeatureUnlocker.h"

// The level after which the garden opens. Players who upgraded their garden while it opened
// earlier keep the old level, so their garden does not lock again.
class GardenUnlocker : public IFeatureUnlocker {
public:
    // Where the garden opened before the user journey moved it.
    static constexpr int32_t OldGardenUnlockLevelIndex = 12;
    static constexpr int32_t OldFifteenLevelsAfterGardenUnlocked = 27;

    // The garden unlocks once this many levels are scored; from the user journey until set up.
    static int32_t GardenUnlockLevelIndex();
    static int32_t FifteenLevelsAfterGardenUnlocked();

    void SetUpUnlockLevel() override;

    static void ResetForTests();
};
