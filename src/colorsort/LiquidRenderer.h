#pragma once

#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"

namespace ColorSort {

// Draws a bottle's liquid from its material in place of a shader: slot i ("_Color1" is the
// bottom) is a band of `liquidArea`, and "_FillAmount" (0.75 for a full bottle) cuts the bands
// off from the top. Clear slots draw nothing.
class LiquidRenderer : public engine::SpriteRenderer {
public:
    // The fill value that shows every slot.
    static constexpr float kFullFill = 0.75f;

    // The inside of the bottle in local units.
    engine::Rect liquidArea{-0.12f, -0.42f, 0.24f, 0.72f};

    // Number of consecutive "_Color<n>" slots of the material, from 1.
    int SlotCount() const;

    void Draw(engine::RenderContext& context, const engine::Affine2& worldToDevice) override;
};

}  // namespace ColorSort
