#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JsonEnumNames.h"

// The body slot a heroine skin item is worn on; stored as its number, named in analytics.
enum class PlayerSkinItemType : int32_t {
    None = -1,
    Head = 0,
    Shoulders = 1,
    Body = 2,
    Staff = 3,
};

template <>
struct engine::JsonEnumNames<PlayerSkinItemType> {
    static constexpr std::array<std::pair<std::string_view, PlayerSkinItemType>, 5> names{{
        {"None", PlayerSkinItemType::None},
        {"Head", PlayerSkinItemType::Head},
        {"Shoulders", PlayerSkinItemType::Shoulders},
        {"Body", PlayerSkinItemType::Body},
        {"Staff", PlayerSkinItemType::Staff},
    }};
};

// "Head"; the number as text for a value outside the slots.
std::string PlayerSkinItemTypeName(PlayerSkinItemType type);
