#pragma once

#include <cstdint>
#include <string>

// A tribe as the backend describes it. So far what the player's own tribe is read for.
struct Team {
    enum class Type : int32_t { Open = 0, Closed = 1 };

    std::string id;
    Type type = Type::Open;
    int32_t requiredLevel = 0;
    int32_t iconId = 0;
};
