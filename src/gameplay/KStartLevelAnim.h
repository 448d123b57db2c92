#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The goal banner shown at the start of a level: what to do, how much of it, and a picture of
// the level's kind. It removes itself at the end of its animation.
class KStartLevelAnim : public engine::Component {
public:
    // The banner's template name and its animator controller.
    static constexpr const char* kTemplateName = "StartLevelTemplate";

    // Builds the banner (panel, picture, texts, animator) on a template root.
    static void BuildTemplate(engine::GameObject& root);

    void Awake() override;
    // 1 dragonfly, 2 boss, 3 time, anything else clear-all.
    void SetLevelSprite(int32_t kind);
    void DestroyMe();

    engine::Handle<engine::Text> description;
    engine::Handle<engine::Text> amount;
    engine::Handle<engine::Image> objectiveImage;
    engine::SpritePtr destroyAllSprite, dragonflySprite, vizozudSprite, timeSprite;
};
