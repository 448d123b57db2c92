#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The level start popup's shooter panel in its normal or hard-level look.
class ShooterRootDifficultyChange : public engine::Component {
public:
    engine::Handle<engine::Image> backgroundImage;
    engine::SpritePtr background, backgroundHard;

    void SetHard(bool isHard);
};
