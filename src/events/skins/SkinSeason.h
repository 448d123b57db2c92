#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/JsonEnumNames.h"

// The theme of a season's skins; the seasons cycle through the three in this order.
enum class SkinSeason : int32_t {
    Halloween = 1,
    Thanksgiving = 2,
    Christmas = 3,
};

template <>
struct engine::JsonEnumNames<SkinSeason> {
    static constexpr std::array<std::pair<std::string_view, SkinSeason>, 3> names{{
        {"Halloween", SkinSeason::Halloween},
        {"Thanksgiving", SkinSeason::Thanksgiving},
        {"Christmas", SkinSeason::Christmas},
    }};
};

// "Christmas"; the number as text for a value outside the three, so nothing reads as empty.
std::string SkinSeasonName(SkinSeason season);
