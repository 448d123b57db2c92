#pragma once

#include "engine/Component.h"

// The level scene's own object. So far the result popups the end of level opens.
class KSceneGame : public engine::Component {
public:
    // Stops the roll-in loop and opens the level-failed popup.
    static void OpenPopupLevelFailed();
    // Opens the level-complete popup unless it is already open.
    static void OpenPopupLevelComplete();
    // Debug: stops the level at once as lost.
    static void FailLevel();
};
