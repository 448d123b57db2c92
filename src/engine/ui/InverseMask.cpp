/*
 * Paints a rectangle with holes in it by building only the geometry that lies outside them,
 * without a stencil. The cut-outs are gathered afresh for each draw and each hit test and mapped
 * into this graphic's local space. Both uses then ask the same question, which x-span a hole
 * covers at a given height, so the drawn holes and the ones that let presses through follow the
 * same shapes. Drawing splits the rectangle into horizontal bands and fills the gaps between
 * spans.
 */
#include "engine/ui/InverseMask.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/render/Color32.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {

// A range of local x on one horizontal line.
struct Span {
    float from, to;
};

// A turned hole on the line at height y: the line walked in the hole's own space, where the
// shape is upright. Both shapes are convex, so the covered part is one span.
bool TurnedSpanAt(const InverseMask::Hole& h, float y, Span& out) {
    // The line starts at local x = 0 and advances by one unit of x. An affine map keeps that
    // parameter, so the distances found in the hole's own space are already local x values.
    const Vector2 p = h.toOwn.Apply({0, y});
    const Vector2 d = h.toOwn.ApplyVector({1, 0});
    const Rect& r = h.own;
    float from = -1e30f, to = 1e30f;
    if (h.shape == MaskCutout::Shape::Rectangle) {
        auto slab = [&](float start, float step, float lo, float hi) {
            // The line runs parallel to this pair of sides, so it is inside them for its whole
            // length or not at all; dividing by the tiny step would be meaningless.
            if (std::fabs(step) < 1e-9f) return start >= lo && start <= hi;
            // Where the line meets the two sides: start 2, step 0.5 and sides 0 and 10 give -4 and
            // 16. A negative step reverses them, hence the swap.
            float t0 = (lo - start) / step, t1 = (hi - start) / step;
            if (t0 > t1) std::swap(t0, t1);
            from = std::max(from, t0);
            to = std::min(to, t1);
            return from <= to;
        };
        if (!slab(p.x, d.x, r.xMin(), r.xMax()) || !slab(p.y, d.y, r.yMin(), r.yMax())) return false;
    } else {
        const float rx = r.width * 0.5f, ry = r.height * 0.5f;
        const Vector2 c = r.center();
        // Scaling by the radii turns the ellipse into a unit circle, so the crossings are the
        // roots of a quadratic in the line parameter. A negative discriminant means the line
        // misses it.
        const float u = (p.x - c.x) / rx, v = (p.y - c.y) / ry, du = d.x / rx, dv = d.y / ry;
        const float a = du * du + dv * dv, b = 2 * (u * du + v * dv), k = u * u + v * v - 1;
        const float disc = b * b - 4 * a * k;
        if (a <= 0 || disc < 0) return false;
        const float root = std::sqrt(disc);
        from = (-b - root) / (2 * a);
        to = (-b + root) / (2 * a);
    }
    out = {from, to};
    return true;
}

// The x-span a hole covers on the line at height y, if any.
bool SpanAt(const InverseMask::Hole& h, float y, Span& out) {
    const Rect& b = h.bounds;
    // Rejecting empty bounds here also keeps the division by `ry` below from dividing by zero.
    if (y < b.yMin() || y > b.yMax() || b.width <= 0 || b.height <= 0) return false;
    if (h.turned) return TurnedSpanAt(h, y, out);
    if (h.shape == MaskCutout::Shape::Rectangle) {
        out = {b.xMin(), b.xMax()};
        return true;
    }
    const float rx = b.width * 0.5f, ry = b.height * 0.5f;
    const float t = (y - b.center().y) / ry;
    // For a hole 100 wide and 60 high, 18 above the centre, t is 0.6 and the half-width is 50 *
    // 0.8 = 40. The clamp stops rounding at the rim from giving the root a negative number.
    const float half = rx * std::sqrt(std::max(0.f, 1 - t * t));
    out = {b.center().x - half, b.center().x + half};
    return true;
}

}  // namespace

std::vector<InverseMask::Hole> InverseMask::Holes() const {
    std::vector<Hole> holes;
    auto* self = rectTransform();
    if (!self) return holes;
    GameObject* root = cutoutRoot.get();
    if (!root) root = &gameObject();
    const Affine2 toLocal = self->LocalToWorldMap().Inverse();
    for (MaskCutout* cutout : root->GetComponentsInChildren<MaskCutout>()) {
        if (!cutout->enabled()) continue;
        auto* rt = RectTransformOf(cutout->gameObject());
        if (!rt) continue;
        const Rect r = rt->rect();
        // Cut-out space to world, then world to this graphic's space.
        const Affine2 map = rt->LocalToWorldMap().Then(toLocal);
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // All four corners are needed, since a turned rectangle can have its extremes at any of
        // them.
        for (Vector2 corner : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
            const Vector2 p = map.Apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // Off-diagonal terms mean the cut-out is turned (or slanted) against the mask.
        const bool turned = std::fabs(map.xAxis.y) > 1e-4f * map.xAxis.Magnitude() ||
                            std::fabs(map.yAxis.x) > 1e-4f * map.yAxis.Magnitude();
        holes.push_back({Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, cutout->shape, turned, r, map.Inverse()});
    }
    return holes;
}

bool InverseMask::InCutout(Vector2 local) const {
    for (const Hole& h : Holes()) {
        Span s;
        if (SpanAt(h, local.y, s) && local.x >= s.from && local.x <= s.to) return true;
    }
    return false;
}

// The base test comes first, so holes are gathered only for points that pass it.
bool InverseMask::HitLocal(Vector2 local) const { return Graphic::HitLocal(local) && !InCutout(local); }

void InverseMask::Populate(UIDrawContext& context) {
    auto* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color colour = drawColor();
    if (colour.a <= 0 || r.width <= 0 || r.height <= 0) return;
    const std::vector<Hole> holes = Holes();

    // Horizontal bands: between hole edges the covered spans of rectangles stay the same, so one
    // strip serves; where an ellipse crosses the band it is cut in strips one device pixel high.
    std::vector<float> cuts{r.yMin(), r.yMax()};
    for (const Hole& h : holes)
        for (float y : {h.bounds.yMin(), h.bounds.yMax()})
            if (y > r.yMin() && y < r.yMax()) cuts.push_back(y);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // One device pixel in local units: a scale of 2 gives 0.5. The lower bound avoids division by
    // zero.
    const float pixel = 1 / std::max(context.pixelScale(), 1e-3f);

    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    const Color32 c32 = Color32::From(colour);
    auto quad = [&](float x0, float x1, float y0, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const int first = static_cast<int>(vertices.size());
        for (Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}})
            vertices.push_back({p, c32, {0, 0}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    std::vector<Span> spans;
    auto strip = [&](float y0, float y1) {
        // Coverage is sampled at the middle and used for the full height of the strip.
        const float mid = (y0 + y1) * 0.5f;
        spans.clear();
        for (const Hole& h : holes) {
            Span s;
            if (SpanAt(h, mid, s)) spans.push_back({std::max(s.from, r.xMin()), std::min(s.to, r.xMax())});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
        // `x` is the right end of what has been dealt with so far. In a rectangle from 0 to 100,
        // spans 10..40 and 30..60 give quads 0..10 and 60..100; the overlap yields a reversed
        // quad, which is dropped. This relies on the sort by left edge.
        float x = r.xMin();
        for (const Span& s : spans) {
            // Clipping leaves a span that lies outside the rectangle empty or reversed; using it
            // would split the fill or misplace its end.
            if (s.to <= s.from) continue;
            quad(x, s.from, y0, y1);
            x = std::max(x, s.to);
        }
        quad(x, r.xMax(), y0, y1);
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float y0 = cuts[i], y1 = cuts[i + 1];
        const float mid = (y0 + y1) * 0.5f;
        const bool curved = std::any_of(holes.begin(), holes.end(), [&](const Hole& h) {
            return (h.shape == MaskCutout::Shape::Ellipse || h.turned) && mid >= h.bounds.yMin() &&
                   mid <= h.bounds.yMax();
        });
        if (!curved) {
            strip(y0, y1);
            continue;
        }
        // Rounding up keeps strips no taller than a pixel: a band 10.3 high with a pixel of 0.5
        // gets 21.
        const int n = std::max(1, static_cast<int>(std::ceil((y1 - y0) / pixel)));
        // Edges are computed from the index, not accumulated, so neighbouring strips share exactly
        // the same edge and leave no gap.
        for (int k = 0; k < n; ++k) strip(y0 + (y1 - y0) * k / n, y0 + (y1 - y0) * (k + 1) / n);
    }
    context.Mesh(nullptr, vertices, indices);
}

}  // namespace engine
