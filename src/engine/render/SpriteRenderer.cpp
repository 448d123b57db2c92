/*
 * Turns a sprite into one textured quad. LocalCorners sets the corner order that Draw's texture
 * coordinates must follow, and the bounds come from the same corners, so both agree on where the
 * picture lies.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TransformMath.h"

namespace engine {

bool SpriteRenderer::LocalCorners(Vector2 out[4]) const {
    if (!sprite_ || !sprite_->texture()) return false;
    Vector2 size = sprite_->size();
    Vector2 pivot = sprite_->pivot();
    // The pivot is a fraction of the size and lands on the local origin: size 2 by 1 with pivot
    // (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
    return true;
}

Material& SpriteRenderer::material() {
    // Once copied, later changes to the shared material no longer reach this renderer.
    // SetSharedMaterial drops the copy, so do not keep the reference across it.
    if (!ownMaterial_) ownMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
    return *ownMaterial_;
}

std::optional<Rect> SpriteRenderer::worldBounds() const {
    Vector2 c[4];
    if (!LocalCorners(c)) return std::nullopt;
    return bounds();
}

Rect SpriteRenderer::bounds() const {
    Vector2 c[4];
    if (!LocalCorners(c)) return {};
    return MappedBounds(LocalToWorld(transform()), c);
}

void SpriteRenderer::Draw(RenderContext& context, const Affine2& worldToDevice) {
    Vector2 local[4];
    if (!LocalCorners(local) || color_.a <= 0) return;
    Affine2 m = LocalToWorld(transform()).Then(worldToDevice);
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = m.Apply(local[i]);
    Rect uv = sprite_->uv();
    float u0 = uv.xMin(), u1 = uv.xMax(), vTop = uv.yMin(), vBottom = uv.yMax();
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors
    // within its rectangle even when the pivot is off centre.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    // v grows downwards in the texture, so the bottom corners take the larger v.
    Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    context.DrawQuad(sprite_->texture().get(), corners, uvs, Color32::From(color_));
}

}  // namespace engine
