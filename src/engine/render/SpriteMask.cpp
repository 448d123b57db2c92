/*
 * Works out the rectangle a mask covers on screen, and cuts an area into the rectangles left
 * around a set of such holes. Both work on upright rectangles, so a turned sprite counts with the
 * bounds of its mapped corners.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/TransformMath.h"

namespace engine {

std::optional<Rect> SpriteMask::ScreenRect(const Affine2& worldToScreen) const {
    if (!sprite) return std::nullopt;
    const Vector2 size = sprite->size();
    const Vector2 pivot = sprite->pivot();
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const Vector2 local[4] = {{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
    return MappedBounds(LocalToWorld(transform()).Then(worldToScreen), local);
}

// Each hole cuts the pieces left by the holes before it, so holes may overlap. Without holes the
// area comes back whole; a hole over all of it leaves an empty list.
std::vector<Rect> RectsOutside(const Rect& area, const std::vector<Rect>& holes) {
    std::vector<Rect> parts{area};
    for (const Rect& hole : holes) {
        std::vector<Rect> next;
        for (const Rect& r : parts) {
            if (!r.Overlaps(hole)) {
                next.push_back(r);
                continue;
            }
            // Below, above, then left and right within the hole's height.
            const float bottom = std::max(r.yMin(), hole.yMin()), top = std::min(r.yMax(), hole.yMax());
            // A 10 by 10 area with a hole from 4 to 6 both ways gives two 10 by 4 strips and two 4
            // by 2 sides, 96 of 100 units. The strict comparisons skip pieces of no size.
            if (hole.yMin() > r.yMin()) next.push_back(Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), hole.yMin()));
            if (hole.yMax() < r.yMax()) next.push_back(Rect::MinMax(r.xMin(), hole.yMax(), r.xMax(), r.yMax()));
            if (hole.xMin() > r.xMin()) next.push_back(Rect::MinMax(r.xMin(), bottom, hole.xMin(), top));
            if (hole.xMax() < r.xMax()) next.push_back(Rect::MinMax(hole.xMax(), bottom, r.xMax(), top));
        }
        parts = std::move(next);
    }
    return parts;
}

}  // namespace engine
