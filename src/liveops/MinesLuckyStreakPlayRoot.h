#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The mines lucky streak's panel in the level start popup: it shows while the event runs, in the
// hard look on a hard level, and its information button explains the event.
class MinesLuckyStreakPlayRoot : public engine::Component {
public:
    // The live op's key in the live-ops service.
    static constexpr const char* EventKey = "MinesLuckyStreak";

    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Image> backgroundImage;
    engine::SpritePtr background, backgroundHard;

    // Hides the panel unless the event is held by the live-ops service.
    void Init(int32_t levelNumber, bool isMasterLevel, bool isHard);
};
