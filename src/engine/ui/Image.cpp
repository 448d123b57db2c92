/*
 * Turns an image into textured quads or a polygon in its rectangle's local space. Populate chooses
 * the drawing path from the type, and the sliced path is entered only with a sprite that has a
 * texture and borders; the others also work without a sprite. UnitsPerPixel converts sprite pixels
 * to layout units for both the preferred size and the sliced borders. Local y runs up while
 * texture v runs down, so code that cuts the picture takes v from the opposite end.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

namespace {

Rect FullUv(const SpritePtr& s) { return s ? s->uv() : Rect(0, 0, 1, 1); }
const Texture2D* TextureOf(const SpritePtr& s) { return s ? s->texture().get() : nullptr; }

// Where a ray from `c` at angle `a` (radians) leaves the rectangle.
Vector2 RayExit(Vector2 c, float a, const Rect& r) {
    // The direction has length 1, so t is the distance to the nearest side it heads for: from (50,
    // 50) in a 100 by 100 rectangle, angle 0 gives t = 50 and the exit (100, 50). Components close
    // to zero are skipped, as dividing by them would blow up.
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * t;
}

}  // namespace

// With a reference of 100, a sprite of 50 pixels per unit gives 2, so a picture 30 pixels wide
// prefers a width of 60. The reference comes from the scaler on the root canvas, so nested
// canvases agree with it; without a scaler it stays 100.
float Image::UnitsPerPixel() const {
    const auto& s = overrideSprite();
    if (!s) return 1;
    float reference = 100;
    if (Canvas* c = canvas())
        if (auto* scaler = c->rootCanvas()->gameObject().GetComponent<CanvasScaler>())
            reference = scaler->referencePixelsPerUnit;
    return reference / s->pixelsPerUnit();
}

float Image::preferredWidth() const {
    const auto& s = overrideSprite();
    return s ? s->rect().width * UnitsPerPixel() : 0;
}

float Image::preferredHeight() const {
    const auto& s = overrideSprite();
    return s ? s->rect().height * UnitsPerPixel() : 0;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !overrideSprite()) return;
    // Bringing the anchors together lets the size delta alone give the size, independent of the
    // parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void Image::Populate(UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = drawColor();
    // A sprite without a picture draws as no sprite: the plain rectangle in the image's colour.
    const auto& s = overrideSprite();
    // DrawSliced uses the sprite and its texture size without checking them, so these conditions
    // have to hold before the call. A sliced image that fails them is drawn as a simple one.
    if (type_ == Type::Sliced && s && s->texture() && !s->border().IsZero()) {
        DrawSliced(ctx, r, c);
    } else if (type_ == Type::Filled) {
        DrawFilled(ctx, r, c);
    } else {
        DrawSimple(ctx, r, c);
    }
}

void Image::DrawSimple(UIDrawContext& ctx, const Rect& rect, Color color) {
    Rect r = rect;
    const auto& s = overrideSprite();
    // Fits the picture inside the rectangle and centres it: a 200 by 100 sprite in a 100 by 100
    // rectangle becomes 50 high and starts 25 up. Zero heights are left out because both are
    // divisors.
    if (preserveAspect_ && s && s->rect().height > 0 && r.height > 0) {
        float spriteAspect = s->rect().width / s->rect().height;
        float rectAspect = r.width / r.height;
        if (spriteAspect > rectAspect) {
            float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        } else {
            float w = r.height * spriteAspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
    }
    ctx.Quad(TextureOf(s), r, FullUv(s), color);
}

void Image::DrawSliced(UIDrawContext& ctx, const Rect& r, Color color) {
    const auto& s = overrideSprite();
    SpriteBorder b = s->border();
    float k = UnitsPerPixel();
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders larger than the rectangle shrink in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 50 in a width of 40 are halved to 15 and 25. The middle column then
        // has no width and the loop below skips it.
        float f = r.width / (left + right);
        left *= f, right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f, top *= f;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    Rect uv = s->uv();
    float tw = static_cast<float>(s->texture()->width()), th = static_cast<float>(s->texture()->height());
    // Uses the sprite's border in pixels, not the scaled or shrunk one: 8 pixels of a 64 pixel
    // texture are 0.125. Shrunken borders therefore squeeze their part of the picture instead of
    // cropping it.
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    // v runs down the texture: the bottom of the picture is the largest v.
    float vs[4] = {uv.yMax(), uv.yMax() - b.bottom / th, uv.yMin() + b.top / th, uv.yMin()};
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            Rect cell = Rect::MinMax(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Row 0 is the bottom one and vs falls as yi grows, so the smaller v is at yi + 1.
            Rect cellUv = Rect::MinMax(us[xi], vs[yi + 1], us[xi + 1], vs[yi]);
            ctx.Quad(s->texture().get(), cell, cellUv, color);
        }
}

void Image::DrawFilled(UIDrawContext& ctx, const Rect& r, Color color) {
    if (fillAmount_ <= 0) return;
    const auto& s = overrideSprite();
    Rect uv = FullUv(s);
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = r, partUv = uv;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rectangle and uv are cut by the same fraction, so the picture is uncovered rather
            // than squashed. A quarter of a width of 200 from the right covers 150 to 200 and the
            // last quarter of the uv.
            float w = r.width * fillAmount_, uw = uv.width * fillAmount_;
            bool fromRight = fillOrigin_ == 1;
            part = {fromRight ? r.xMax() - w : r.x, r.y, w, r.height};
            partUv = {fromRight ? uv.xMax() - uw : uv.x, uv.y, uw, uv.height};
        } else {
            float h = r.height * fillAmount_, vh = uv.height * fillAmount_;
            bool fromTop = fillOrigin_ == 1;
            part = {r.x, fromTop ? r.yMax() - h : r.y, r.width, h};
            // The bottom of the picture is the largest v.
            partUv = {uv.x, fromTop ? uv.y : uv.yMax() - vh, uv.width, vh};
        }
        ctx.Quad(TextureOf(s), part, partUv, color);
        return;
    }
    // A complete radial fill is the whole rectangle, so a single quad does and the fan below deals
    // only with partial ones.
    if (fillAmount_ >= 1) {
        ctx.Quad(TextureOf(s), r, uv, color);
        return;
    }
    float total;
    Vector2 center;
    float start;  // degrees, where a clockwise fill begins
    // Wraps any origin into 0 to 3; the added 4 is needed because % keeps the sign in C++, so -1
    // becomes 3.
    int o = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial360) {
        total = 360;
        center = r.center();
        static const float starts[4] = {-90, 180, 90, 0};
        start = starts[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        total = 180;
        const Vector2 centers[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        // Each angle lies along the edge holding the centre, so a clockwise half turn sweeps
        // across the rectangle: from the middle of the bottom edge it runs from 180 over 90 to 0.
        static const float starts[4] = {180, 90, 0, -90};
        center = centers[o];
        start = starts[o];
    } else {
        total = 90;
        const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        static const float starts[4] = {90, 0, -90, 180};
        center = corners[o];
        start = starts[o];
    }
    float sweep = total * fillAmount_;
    float from = start, dir = -1;
    if (!fillClockwise_) {
        // A counterclockwise fill starts at the other end of the same arc: in the lower left
        // corner it goes from 0 up to 90 instead of 90 down to 0. A full circle begins at the same
        // angle both ways.
        from = total >= 360 ? start : start - total;
        dir = 1;
    }
    std::vector<Vector2> pts{center};
    // Steps span at most 5 degrees: a quarter fill of Radial360 sweeps 90 degrees in 18 steps,
    // which gives 19 rim points after the centre.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 5)));
    for (int i = 0; i <= steps; ++i) {
        float a = (from + dir * sweep * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        pts.push_back(RayExit(center, a, r));
    }
    std::vector<Vector2> uvs;
    // Gives each point the uv at its relative place in the rectangle, with v counted down from the
    // bottom of the picture. The small lower limit avoids dividing by zero when the rectangle has
    // no width or height.
    for (auto& p : pts)
        uvs.push_back({uv.x + (p.x - r.x) / std::max(1e-6f, r.width) * uv.width,
                       uv.yMax() - (p.y - r.y) / std::max(1e-6f, r.height) * uv.height});
    ctx.Polygon(TextureOf(s), pts, uvs, color);
}

}  // namespace engine
