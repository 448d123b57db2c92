#pragma once

#include <string>

#include "engine/render/Sprite.h"

// An authored key and the picture it stands for.
struct TextImagePair {
    std::string Key;
    engine::SpritePtr Image;

    // Read with a codec for pictures in scope (shell/ui/SkinJson.h).
    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Image", Image);
    }
};
