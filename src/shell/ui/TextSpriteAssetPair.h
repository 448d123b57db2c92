#pragma once

#include <string>

// An authored key and the name of a sprite atlas that rich text can embed inline.
struct TextSpriteAssetPair {
    std::string Key{};
    std::string Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
