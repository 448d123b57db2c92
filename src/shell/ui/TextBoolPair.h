#pragma once

#include <string>

// An authored key and a flag (an animator parameter and its value).
struct TextBoolPair {
    std::string Key{};
    bool Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
