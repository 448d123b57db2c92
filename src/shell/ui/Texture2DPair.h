#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

// An authored key and a texture.
struct Texture2DPair {
    std::string Key{};
    std::shared_ptr<engine::Texture2D> Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
