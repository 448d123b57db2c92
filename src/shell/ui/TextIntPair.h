#pragma once

#include <cstdint>
#include <string>

// An authored key and a whole number (a skin scale factor).
struct TextIntPair {
    std::string Key{};
    int32_t Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
