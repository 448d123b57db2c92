#pragma once

#include <vector>

#include "engine/render/Sprite.h"

// The monthly pass's creature icons, one per creature, in creature order.
struct MonthlyPassCreatureResources {
    std::vector<engine::SpritePtr> icons;

    // Read with a codec for pictures in scope (shell/ui/SkinJson.h).
    template <class F>
    void JsonFields(F& f) {
        f.field("icons", icons);
    }
};
