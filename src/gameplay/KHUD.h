#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "foundation/MonoSingleton.h"

// The heads-up display of a marble level. So far the pre-level booster's button, which the level
// start hides and shows again, larger, for the rainbow rush.
class KHUD : public MonoSingleton<KHUD> {
public:
    engine::Handle<engine::GameObject> PreLevelBooster;
    // The levels that introduce the in-level boosters mark their first use.
    bool boosterGreenFirstUse = false;
    bool boosterRedFirstUse = false;
    bool boosterBlueFirstUse = false;
};
