#pragma once

#include <string>

#include "engine/render/Sprite.h"

// An authored key and the picture it stands for.
struct TextImagePair {
    std::string Key;
    engine::SpritePtr Image;
};
