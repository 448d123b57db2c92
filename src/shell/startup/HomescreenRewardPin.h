#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/render/Sprite.h"

// One pin of the home screen's reward row. Its clips scale it; "LevelPinsShrinkAndSwapSprite"
// calls SwapSprite halfway, when the shrinking pin turns into a reached one.
class HomescreenRewardPin : public engine::Component {
public:
    static constexpr const char* PinTemplateName = "Homescreen/RewardPin";
    static constexpr const char* GiftTemplateName = "Homescreen/Gift";
    // The size of a pin at rest and of the one the player is heading for.
    static constexpr float RestScale = 1.0f;
    static constexpr float NextScale = 1.6f;

    // What the pin shows once reached.
    engine::SpritePtr passedSprite;

    void Awake() override;
    // Animation event: the pin now shows `passedSprite`.
    void SwapSprite();

    // The pin and gift templates, with their animators (disabled until a clip is to play).
    static void RegisterTemplates();
};
