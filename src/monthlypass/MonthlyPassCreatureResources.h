#pragma once

#include <vector>

#include "engine/render/Sprite.h"

// The monthly pass's creature icons, one per creature, in creature order, and the picture of a
// creature not claimed yet.
struct MonthlyPassCreatureResources {
    engine::SpritePtr unknownCreatureIcon;
    std::vector<engine::SpritePtr> icons;

    // Read with a codec for pictures in scope (shell/ui/SkinJson.h).
    template <class F>
    void JsonFields(F& f) {
        f.field("unknownCreatureIcon", unknownCreatureIcon);
        f.field("icons", icons);
    }
};
