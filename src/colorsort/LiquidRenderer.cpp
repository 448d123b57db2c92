/*
 * Paints stacked colour bands as plain quads, reading the colours and the fill level from the
 * active material on each draw.
 */
#include "colorsort/LiquidRenderer.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/TransformMath.h"

namespace ColorSort {

int LiquidRenderer::SlotCount() const {
    const engine::Material* m = activeMaterial();
    if (!m) return 0;
    // Counting stops at the first gap: with "_Color1", "_Color2" and "_Color4" the result is 2.
    int n = 0;
    while (m->HasColor("_Color" + std::to_string(n + 1))) ++n;
    return n;
}

void LiquidRenderer::Draw(engine::RenderContext& context, const engine::Affine2& worldToDevice) {
    const engine::Material* m = activeMaterial();
    const int slots = SlotCount();
    if (!m || slots == 0) return;
    static const engine::SpritePtr white = engine::Sprite::Square();
    const float fill = std::clamp(m->GetFloat("_FillAmount") / kFullFill, 0.f, 1.f);
    const float bottom = liquidArea.yMin(), top = bottom + liquidArea.height * fill;
    const float band = liquidArea.height / static_cast<float>(slots);
    // Going through the object's own transform makes the bands move and tilt with it.
    engine::Affine2 toDevice = engine::LocalToWorld(transform()).Then(worldToDevice);
    const engine::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < slots; ++i) {
        engine::Color c = m->GetColor("_Color" + std::to_string(i + 1));
        // With the default area and four slots a band is 0.18 high. A "_FillAmount" of 0.45 gives
        // a fill of 0.6 and a top of 0.012, so the third band, from -0.06 to 0.12, is cut at 0.012
        // and the fourth is skipped.
        float y0 = bottom + band * static_cast<float>(i), y1 = std::min(y0 + band, top);
        if (c.a <= 0 || y1 <= y0) continue;
        const engine::Vector2 local[4] = {{liquidArea.xMin(), y0},
                                          {liquidArea.xMax(), y0},
                                          {liquidArea.xMax(), y1},
                                          {liquidArea.xMin(), y1}};
        engine::Vector2 corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = toDevice.Apply(local[k]);
        context.DrawQuad(white->texture().get(), corners, uvs, engine::Color32::From(c));
    }
}

}  // namespace ColorSort
