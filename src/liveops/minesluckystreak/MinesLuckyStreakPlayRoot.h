#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The mines streak's panel in the level start popup: it shows on a level that counts for the
// streak, in the hard look on a hard level, and its information button explains the event.
class MinesLuckyStreakPlayRoot : public engine::Component {
public:
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Image> backgroundImage;
    engine::SpritePtr background, backgroundHard;

    void Init(int32_t levelNumber, bool isMasterLevel, bool isHard);
};
