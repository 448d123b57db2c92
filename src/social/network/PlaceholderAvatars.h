#pragma once

#include <vector>

#include "engine/render/Sprite.h"

// Drawn stand-ins for social users whose own picture is not there (yet): a head and shoulders
// on a coloured disc, one colour each.
class PlaceholderAvatars {
public:
    static constexpr int kSize = 100;
    static constexpr int kCount = 8;
    // Made once; the same pictures on every call.
    static const std::vector<engine::SpritePtr>& All();
};
