#pragma once

#include <cstdint>
#include <string_view>

// The kinds of ranking event; a kind's name is also the name of its skin.
enum class KReType : int32_t { JewelCarnival = 0, MedalRace = 1, ScavangerHunt = 2 };

constexpr std::string_view KReTypeName(KReType type) {
    switch (type) {
        case KReType::JewelCarnival:
            return "JewelCarnival";
        case KReType::MedalRace:
            return "MedalRace";
        case KReType::ScavangerHunt:
            return "ScavangerHunt";
    }
    return {};
}
