#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The seasonal editions of the game's art. A value's name is also its folder name under
// "Skins/", so the names keep their spelling.
class KSpecialSkinEdition {
public:
    enum class SkinType : int32_t {
        HALLOWEEN = 0,
        SUMMER = 1,
        WINTER = 2,
        VALENTINES = 3,
        EASTER = 4,
        NORMAL = 5,
        Jewel = 6,
        SpecialArena = 7,
        LIORAS_BIRTHDAY = 8,
        THANKSGIVING = 9,
        MARDIGRAS = 10,
        SPRING = 11,
        STAR_FESTIVAL = 12,
        CHRISTMAS = 13,
        BLACK_FRIDAY = 14,
        CHINEASE_NEW_YEAR = 15,
        ST_PATRICS = 16,
    };

    // The folder name; empty for a value that is no edition.
    static std::string_view Name(SkinType skin);
    // The edition a value names as its own fall-back before the normal one (Christmas falls back
    // to winter, Black Friday to Thanksgiving); none for the others, which go to NORMAL.
    static std::optional<SkinType> DefaultsToSpecialSkin(SkinType skin);
};
