/*
 * Looks a theme up in its name table and falls back to its digits.
 */
#include "events/skins/SkinSeason.h"

#include <string>

#include "engine/JsonRecord.h"

std::string SkinSeasonName(SkinSeason season) {
    std::string_view name = engine::detail::EnumName(season);
    return name.empty() ? std::to_string(static_cast<int32_t>(season)) : std::string(name);
}
