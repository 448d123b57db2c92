/*
 * Draws a bottle in two layers: a quad cut from the liquid mask and tinted with the material's
 * colour, then the ordinary sprite over it. Both the height and the colour are read from the
 * active material on each draw, so changing "_Fill" there is enough to move the liquid.
 */
#include "colorsort/scene/AlchemistFlaskRenderer.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransformMath.h"

float AlchemistFlaskRenderer::fill() const {
    const engine::Material* m = activeMaterial();
    // A missing material or property counts as empty, so Draw leaves out the liquid.
    return m && m->HasFloat(kFill) ? m->GetFloat(kFill) : 0.f;
}

void AlchemistFlaskRenderer::Draw(engine::RenderContext& context, const engine::Affine2& worldToDevice) {
    const float amount = std::clamp(fill(), 0.f, 1.f);
    const engine::Material* m = activeMaterial();
    if (amount > 0 && liquidMask && m && m->HasColor(kColor)) {
        const engine::Vector2 size = liquidMask->size();
        const engine::Vector2 pivot = liquidMask->pivot();
        // Local edges measured from the pivot: a 2 by 4 mask with its pivot at the centre runs
        // from -1 to 1 across and starts at -2.
        const float left = -pivot.x * size.x, right = left + size.x, bottom = -pivot.y * size.y;
        // Maps the fill into the flask's inner range: with 0.1 and 0.9 as bottom and top, a fill
        // of 0.25 covers 0.3 of the picture's height.
        const float part = std::clamp(liquidBottom + (liquidTop - liquidBottom) * amount, 0.f, 1.f);
        const float top = bottom + size.y * part;
        const engine::Rect uv = liquidMask->uv();
        // Texture rows run downwards: the bottom of the picture is the largest v.
        const float vBottom = uv.yMax(), vTop = uv.yMax() - uv.height * part;
        const engine::Vector2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        const engine::Vector2 uvs[4] = {{uv.xMin(), vBottom}, {uv.xMax(), vBottom}, {uv.xMax(), vTop}, {uv.xMin(), vTop}};
        const engine::Affine2 toDevice = engine::LocalToWorld(transform()).Then(worldToDevice);
        engine::Vector2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = toDevice.Apply(local[k]);
        context.DrawQuad(liquidMask->texture().get(), corners, uvs, engine::Color32::From(m->GetColor(kColor)));
    }
    engine::SpriteRenderer::Draw(context, worldToDevice);
}
