#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/JsonEnumNames.h"

// A place on the home and pass screens whose look follows the season; its name is part of the
// seasonal template's resource name.
enum class SeasonalSkinKey : int32_t {
    HomescreenBackground = 1,
    HomescreenCreatures = 2,
    Door = 3,
    MonthlyPassBanner = 4,
    MonthlyPassBackground = 5,
    MonthlyPassTitle = 6,
    DoorAfterVideo = 7,
};

template <>
struct engine::JsonEnumNames<SeasonalSkinKey> {
    static constexpr std::array<std::pair<std::string_view, SeasonalSkinKey>, 7> names{{
        {"HomescreenBackground", SeasonalSkinKey::HomescreenBackground},
        {"HomescreenCreatures", SeasonalSkinKey::HomescreenCreatures},
        {"Door", SeasonalSkinKey::Door},
        {"MonthlyPassBanner", SeasonalSkinKey::MonthlyPassBanner},
        {"MonthlyPassBackground", SeasonalSkinKey::MonthlyPassBackground},
        {"MonthlyPassTitle", SeasonalSkinKey::MonthlyPassTitle},
        {"DoorAfterVideo", SeasonalSkinKey::DoorAfterVideo},
    }};
};

std::string SeasonalSkinKeyName(SeasonalSkinKey key);
