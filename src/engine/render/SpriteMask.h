#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite renderer stands to the sprite masks around it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A shape that shows or hides the masked sprite renderers whose sorting order lies between its
// back order (exclusive) and its front order (inclusive). The scene renderer clips by the
// rectangle the sprite covers; the sprite's own transparency is not looked at.
class SpriteMask : public Component {
public:
    SpritePtr sprite;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    // Whether a renderer of this sorting order is in the mask's range.
    bool Covers(int sortingOrder) const { return sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder; }
    // The rectangle the sprite covers through `worldToScreen`; none without a sprite.
    std::optional<Rect> ScreenRect(const Affine2& worldToScreen) const;
};

// The parts of `area` that none of `holes` covers, as rectangles that do not overlap.
std::vector<Rect> RectsOutside(const Rect& area, const std::vector<Rect>& holes);

}  // namespace engine
