#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"

// The boosters the information and purchase popups know, by the name their callers pass
// ("booster" and the index: 1 to 3 in-level, 4 to 6 pre-level).
struct BoosterPopupEntry {
    const char* name;
    int32_t index;
    const char* titleKey;
    const char* infoKey;
    // The picture under Resources/Sprites/Boosters/.
    const char* sprite;
    int32_t price;

    bool IsPreLevel() const { return index > 3; }
    // Pre-level pictures are drawn larger.
    engine::Vector2 PictureSize() const {
        return IsPreLevel() ? engine::Vector2{200, 200} : engine::Vector2{128, 128};
    }
};

class BoosterPopupTable {
public:
    static constexpr const char* kSpriteFolder = "Resources/Sprites/Boosters/";
    static constexpr int32_t kCount = 6;

    static const BoosterPopupEntry* Entries();
    // None for a name outside the table.
    static const BoosterPopupEntry* Find(std::string_view name);
    // The digit after "booster" (the name's eighth character); 0 when the name is shorter or
    // the character is no digit.
    static int32_t IndexFromName(std::string_view name);
};
