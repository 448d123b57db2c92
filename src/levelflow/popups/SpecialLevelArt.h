#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

// The pieces the special- and master-level popups' templates are made of.
class SpecialLevelArt {
public:
    static constexpr const char* kFolder = "Resources/Sprites/SpecialLevel/";
    static inline const engine::Color kPanelColour = engine::Color::FromRGBA8(58, 40, 104);

    // An empty rectangle of the size, centred at `position` in its parent.
    static engine::GameObject* Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 position);
    // An image showing the folder's picture `sprite` (none: left for the caller), aspect kept,
    // that lets taps through.
    static engine::GameObject* Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                       engine::Vector2 size, engine::Vector2 position);
};
