#pragma once

#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"

// The game's tutorials, one manager kept across scenes and made on first use. So far the flags
// that the level start popup and the shooter roster raise for the tutorials.
class TutorialManager : public PersistentMonoSingleton<TutorialManager>, public ISelfInstantiatingMonoSingleton {
public:
    // The level whose start turns `TutorialIsOn` on; it must match the shooter-replace tutorial's
    // level in the tutorial levels asset.
    static constexpr int kTutorialIsOnLevel = 92;

    // Runs the chakra tutorial in its shooter form at the next level start (the first level of
    // the player's first try-out shooter).
    bool forceChakra = false;
    // While set, the shooter keeps its marbles on a right click and its replace areas ignore
    // clicks, so the tutorial on that level is not skipped by accident.
    bool TutorialIsOn = false;
};
