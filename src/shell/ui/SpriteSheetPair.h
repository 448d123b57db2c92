#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

// An authored key and a row of pictures.
struct SpriteSheetPair {
    std::string Key{};
    std::vector<engine::SpritePtr> Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
