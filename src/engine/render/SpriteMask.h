#pragma once

#include "engine/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite renderer stands to the sprite masks around it.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A shape that shows or hides the masked sprite renderers whose sorting order lies between its
// back order (exclusive) and its front order (inclusive).
class SpriteMask : public Component {
public:
    SpritePtr sprite;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;

    // Whether a renderer of this sorting order is in the mask's range.
    bool Covers(int sortingOrder) const { return sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder; }
};

}  // namespace engine
