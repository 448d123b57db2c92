#pragma once

#include <string>

#include "engine/Math.h"

// An authored key and a colour.
struct TextColorPair {
    std::string Key{};
    engine::Color Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
