#pragma once

#include <string_view>

// The two fixed pictures of the special level button.
class SpecialLevelResource {
public:
    static constexpr std::string_view basePath = "Maps/SpecialButton/";
    static constexpr std::string_view StarOff = "Maps/SpecialButton/star off";
    static constexpr std::string_view StarOn = "Maps/SpecialButton/star on";
};
