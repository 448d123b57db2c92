#pragma once

#include "engine/Component.h"

// The level clock on the controller's object. While SpecialBlock is set (a booster or a chakra
// shot is running) the HUD's level clock stands still.
class KLevelTimer : public engine::Component {
public:
    bool SpecialBlock = false;
};
