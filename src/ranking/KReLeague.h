#pragma once

#include <cstdint>
#include <string>

// The leagues of a ranking event, lowest first; KReCore::League holds the value.
enum class KReLeague : int32_t { Amber = 0, Sapphire = 1, Emerald = 2, Ruby = 3, Diamond = 4 };

// The league's name; a value outside the leagues reads as its number.
inline std::string KReLeagueName(int32_t league) {
    switch (static_cast<KReLeague>(league)) {
        case KReLeague::Amber:
            return "Amber";
        case KReLeague::Sapphire:
            return "Sapphire";
        case KReLeague::Emerald:
            return "Emerald";
        case KReLeague::Ruby:
            return "Ruby";
        case KReLeague::Diamond:
            return "Diamond";
    }
    return std::to_string(league);
}
