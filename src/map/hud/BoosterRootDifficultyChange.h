#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The level start popup's booster panel in its normal or hard-level look.
class BoosterRootDifficultyChange : public engine::Component {
public:
    engine::Handle<engine::Image> titleImage;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<engine::Image> xCornerImage;
    engine::Handle<engine::Image> lightsImage;
    engine::SpritePtr title, background, xCorner, lights;
    engine::SpritePtr titleHard, backgroundHard, xCornerHard, lightsHard;

    void SetHard(bool isHard);
};
