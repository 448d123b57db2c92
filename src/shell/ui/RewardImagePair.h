/*
 * Couples a reward type with a sprite and names both fields for JSON; an unfilled pair has type
 * none and no sprite.
 */
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "foundation/RewardType.h"

// A reward type and its icon.
struct RewardImagePair {
    RewardType Key = RewardType::none;
    engine::SpritePtr Value{};

    template <class F>
    void JsonFields(F& f) {
        f.field("Key", Key);
        f.field("Value", Value);
    }
};
