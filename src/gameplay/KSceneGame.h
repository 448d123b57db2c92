#pragma once

#include "foundation/MonoSingleton.h"

// The level scene's root.
class KSceneGame : public MonoSingleton<KSceneGame> {
public:
    // Opens the level-complete popup; later calls change nothing.
    void OpenPopupLevelComplete();

    bool levelCompleteOpened = false;
};
