#pragma once

#include "foundation/PersistentMonoSingleton.h"

// The game's tutorials, placed once and kept across scenes. So far the request that the shooter
// roster makes for the chakra tutorial.
class TutorialManager : public PersistentMonoSingleton<TutorialManager> {
public:
    // Runs the chakra tutorial in its shooter form at the next level start (the first level of
    // the player's first try-out shooter).
    bool forceChakra = false;
};
