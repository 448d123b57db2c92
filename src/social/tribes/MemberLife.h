#pragma once

#include <cstdint>
#include <string>

// Lives a tribe mate sent the player that wait to be taken.
struct MemberLife {
    std::string playerId;
    int32_t count = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("playerId", playerId);
        f.field("count", count);
    }
};
