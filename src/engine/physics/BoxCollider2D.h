#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A rectangle in its object's local x/y that takes the pointer on world objects (a camera with
// a Physics2DRaycaster sends it the event system's press, release and click). Disable it to let
// taps pass; an object that turns or scales turns its rectangle with it.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{};

    // Whether a world point lies inside the rectangle.
    bool OverlapPoint(Vector2 world) const;
    // The rectangle's centre in world space.
    Vector3 worldCenter() const;
};

}  // namespace engine
