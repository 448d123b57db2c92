/*
 * Darkens a rectangle around a round clear spot by building a triangle mesh. SpotIn converts the
 * material's shares into local units, and both DarknessAt and Populate start from its result, so a
 * query and the drawing use the same spot. Populate covers the area outside the circle with strips
 * and the soft rim with rings, clipping each piece to the rectangle before adding it to one mesh.
 */
#include "engine/ui/SpotlightOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Color32.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {

// A multiple of 8, so the square's corners fall on segment ends and the strips cover it whole.
constexpr int kSegments = 96;
// The most rings a soft rim is drawn with.
constexpr int kRings = 24;

// Sutherland-Hodgman against one side of the rectangle.
template <class Inside, class Cross>
std::vector<Vector2> ClipSide(const std::vector<Vector2>& in, Inside inside, Cross cross) {
    // Keeps the points inside and adds a crossing wherever an edge changes side. The modulo closes
    // the outline from the last point to the first; an empty polygon never enters the loop, so it
    // is not a division by zero.
    std::vector<Vector2> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Vector2 a = in[i], b = in[(i + 1) % in.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(cross(a, b));
    }
    return out;
}

std::vector<Vector2> ClipToRect(std::vector<Vector2> poly, const Rect& r) {
    auto atX = [](Vector2 a, Vector2 b, float x) {
        // Called only for an edge with one end on each side of x, so the two x values differ and
        // the divisor is not zero.
        float t = (x - a.x) / (b.x - a.x);
        return Vector2{x, a.y + (b.y - a.y) * t};
    };
    auto atY = [](Vector2 a, Vector2 b, float y) {
        float t = (y - a.y) / (b.y - a.y);
        return Vector2{a.x + (b.x - a.x) * t, y};
    };
    // Each pass feeds the next. A convex piece stays convex and gains at most one point per side,
    // so a quad ends with eight at most and can still be drawn as a fan.
    poly = ClipSide(poly, [&](Vector2 p) { return p.x >= r.xMin(); }, [&](Vector2 a, Vector2 b) { return atX(a, b, r.xMin()); });
    poly = ClipSide(poly, [&](Vector2 p) { return p.x <= r.xMax(); }, [&](Vector2 a, Vector2 b) { return atX(a, b, r.xMax()); });
    poly = ClipSide(poly, [&](Vector2 p) { return p.y >= r.yMin(); }, [&](Vector2 a, Vector2 b) { return atY(a, b, r.yMin()); });
    poly = ClipSide(poly, [&](Vector2 p) { return p.y <= r.yMax(); }, [&](Vector2 a, Vector2 b) { return atY(a, b, r.yMax()); });
    return poly;
}

}  // namespace

// Starts with a material of its own; overlays follow the same spot only once SetSharedMaterial
// gives them the same material.
SpotlightOverlay::SpotlightOverlay() : material_(std::make_shared<Material>("Spotlight")) { SetColor(Color::Black()); }

SpotlightOverlay::Spot SpotlightOverlay::SpotIn(const Rect& r) const {
    Spot s;
    // Without a material the default spot has zero darkness, so nothing is drawn.
    if (!material_) return s;
    const Material& m = *material_;
    s.centre = {r.center().x + m.GetFloat(kPositionX) * r.width * 0.5f,
                r.center().y + m.GetFloat(kPositionY) * r.height * 0.5f};
    // In a 200 by 100 rectangle a size of 0.4 gives a radius of 40, and a fade of 0.25 then puts
    // the inner edge at 30.
    s.radius = std::max(0.f, m.GetFloat(kSize) * std::min(r.width, r.height));
    s.inner = s.radius * (1 - std::clamp(m.GetFloat(kFade), 0.f, 1.f));
    s.darkness = std::clamp(m.GetFloat(kTransparency), 0.f, 1.f);
    return s;
}

float SpotlightOverlay::DarknessAt(Vector2 local) const {
    auto* rt = rectTransform();
    if (!rt) return 0;
    const Spot s = SpotIn(rt->rect());
    const float d = std::hypot(local.x - s.centre.x, local.y - s.centre.y);
    // Tested before the inner edge, so a hard rim, where both radii are equal, never reaches the
    // division below. With radii 30 and 40 and darkness 0.8, a distance of 35 gives 0.4. The
    // graphic's own alpha is not included.
    if (d >= s.radius) return s.darkness;
    if (d <= s.inner) return 0;
    return s.darkness * (d - s.inner) / (s.radius - s.inner);
}

void SpotlightOverlay::Populate(UIDrawContext& context) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Spot s = SpotIn(r);
    const Color colour = drawColor();
    if (s.darkness <= 0 || colour.a <= 0 || r.width <= 0 || r.height <= 0) return;

    // The square around the spot that holds the whole rectangle; the strips between the spot's
    // circle and it are clipped to the rectangle.
    float half = s.radius;
    // Takes the largest horizontal or vertical distance from the spot to a corner. Starting from
    // the radius keeps the square outside the circle even when the spot is larger than the
    // rectangle.
    for (Vector2 corner : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}})
        half = std::max({half, std::fabs(corner.x - s.centre.x), std::fabs(corner.y - s.centre.y)});
    half += 1;

    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    // Each piece is one colour (renderers differ in how they blend vertex colours), so the soft
    // rim is drawn as thin rings.
    auto add = [&](std::vector<Vector2> polygon, float share) {
        polygon = ClipToRect(std::move(polygon), r);
        if (polygon.size() < 3 || share <= 0) return;
        Color c = colour;
        c.a *= s.darkness * share;
        const Color32 c32 = Color32::From(c);
        // Indices count from the start of the shared list, so this must be read before the
        // polygon's points are appended.
        const int first = static_cast<int>(vertices.size());
        for (Vector2 p : polygon) vertices.push_back({p, c32, {0, 0}});
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
            indices.insert(indices.end(), {first, first + i, first + i + 1});
    };
    // The last segment ends exactly where the first begins, so no sliver is drawn twice.
    auto direction = [](int i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i % kSegments) / kSegments;
        return Vector2{std::cos(a), std::sin(a)};
    };
    auto onCircle = [&](float radius, int i) { return s.centre + direction(i) * radius; };
    auto onSquare = [&](int i) {
        const Vector2 d = direction(i);
        // Stretches the direction until its longer component equals half, which puts the point on
        // the square's edge.
        return s.centre + d * (half / std::max(std::fabs(d.x), std::fabs(d.y)));
    };
    // One ring per 1.5 units of rim: a rim of 10 gets 6, a very thin one still gets 1, and a hard
    // edge none.
    const int rings = s.inner < s.radius ? std::clamp(static_cast<int>((s.radius - s.inner) / 1.5f), 1, kRings) : 0;
    for (int i = 0; i < kSegments; ++i) {
        add({onCircle(s.radius, i), onSquare(i), onSquare(i + 1), onCircle(s.radius, i + 1)}, 1);
        for (int k = 0; k < rings; ++k) {
            const float a = s.inner + (s.radius - s.inner) * static_cast<float>(k) / static_cast<float>(rings);
            const float b = s.inner + (s.radius - s.inner) * static_cast<float>(k + 1) / static_cast<float>(rings);
            // Each ring takes the ramp's value at its middle, so six rings run from 1/12 to 11/12
            // of the full darkness. Inside the inner radius nothing is added, which leaves the
            // spot clear.
            add({onCircle(a, i), onCircle(b, i), onCircle(b, i + 1), onCircle(a, i + 1)},
                (static_cast<float>(k) + 0.5f) / static_cast<float>(rings));
        }
    }
    context.Mesh(nullptr, vertices, indices);
}

}  // namespace engine
