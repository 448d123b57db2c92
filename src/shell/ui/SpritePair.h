#pragma once

#include <string>

#include "engine/render/Sprite.h"

// An authored key and a picture.
struct SpritePair {
    std::string Key{};
    engine::SpritePtr Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
