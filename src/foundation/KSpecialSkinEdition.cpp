/*
 * Turns an edition's number into its folder name through a table, and picks the edition to try
 * next when one has its own fall-back.
 */
#include "foundation/KSpecialSkinEdition.h"

#include <array>

namespace {

using Skin = KSpecialSkinEdition::SkinType;

// Indexed by the enum's value, so the order must follow SkinType from 0 to 16.
constexpr std::array<std::string_view, 17> kNames = {
    "HALLOWEEN",     "SUMMER",       "WINTER",          "VALENTINES",        "EASTER",     "NORMAL",
    "Jewel",         "SpecialArena", "LIORAS_BIRTHDAY", "THANKSGIVING",      "MARDIGRAS",  "SPRING",
    "STAR_FESTIVAL", "CHRISTMAS",    "BLACK_FRIDAY",    "CHINEASE_NEW_YEAR", "ST_PATRICS",
};

}  // namespace

std::string_view KSpecialSkinEdition::Name(SkinType skin) {
    // A negative value wraps to a huge index, so the single bound check rejects it too.
    const auto index = static_cast<size_t>(static_cast<int32_t>(skin));
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<KSpecialSkinEdition::SkinType> KSpecialSkinEdition::DefaultsToSpecialSkin(SkinType skin) {
    switch (skin) {
        case Skin::CHRISTMAS:
            return Skin::WINTER;
        case Skin::BLACK_FRIDAY:
            return Skin::THANKSGIVING;
        default:
            return std::nullopt;
    }
}
