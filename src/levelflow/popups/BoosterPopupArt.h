#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The panel both booster popups are drawn on: a title with its shadow, the booster's picture on
// a glow, the explanation, one wide button at the bottom and the close corner.
class BoosterPopupArt {
public:
    struct Parts {
        engine::GameObject* panel = nullptr;
        engine::Handle<engine::Text> title, titleShadow, info;
        engine::Handle<engine::Image> picture;
        engine::Handle<engine::Button> button, close;
        engine::Handle<engine::Text> buttonLabel;
    };

    // `pictureY`: the picture's centre above the panel's middle.
    static Parts Build(engine::GameObject& root, float panelHeight, float pictureY,
                       const std::string& buttonLabel, std::function<void()> onButton);
    // A picture of Resources/Sprites/<path>; none when it cannot be read.
    static engine::SpritePtr Load(const std::string& path);
    // An image of `sprite` that lets taps through, aspect kept.
    static engine::GameObject* Picture(engine::GameObject& parent, const std::string& name,
                                       engine::SpritePtr sprite, engine::Vector2 size,
                                       engine::Vector2 position);
};
