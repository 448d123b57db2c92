#pragma once

#include <cstdint>

// An authored number and another.
struct IntIntPair {
    int32_t Key{};
    int32_t Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
