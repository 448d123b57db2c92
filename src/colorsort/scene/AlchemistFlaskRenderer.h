#pragma once

#include "engine/render/SpriteRenderer.h"

// A tower bottle's picture in place of a shader: the inside of the flask (`liquidMask`, a white
// picture of the glass's size) is drawn in the material's "_Color" up to the height that
// "_Fill" (0 empty, 1 full) gives between `liquidBottom` and `liquidTop`; the glass goes over it.
class AlchemistFlaskRenderer : public engine::SpriteRenderer {
public:
    static constexpr const char* kFill = "_Fill";
    static constexpr const char* kColor = "_Color";

    engine::SpritePtr liquidMask;
    // Where the liquid starts and where a full flask ends, as parts of the picture's height.
    float liquidBottom = 0.f;
    float liquidTop = 1.f;

    float fill() const;
    void Draw(engine::RenderContext& context, const engine::Affine2& worldToDevice) override;
};
