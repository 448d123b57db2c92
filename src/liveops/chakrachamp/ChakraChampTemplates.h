#pragma once

#include <vector>

#include "engine/render/Sprite.h"

// The chakra race's popups and widgets, built in code, and its drawn pictures.
class ChakraChampTemplates {
public:
    static constexpr int BotIconCount = 10;

    static void Register();
    // Drawn once: one picture per opponent, a coloured disc with its own chakra mark.
    static const std::vector<engine::SpritePtr>& BotIcons();
};
