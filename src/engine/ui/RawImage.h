#pragma once

#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture shown as it is in a UI rectangle (a video player's picture): no sprite, no slicing.
// Without a texture it is a plain rectangle of its colour.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in texture coordinates (v down).
    Rect uvRect() const { return uv_; }
    void SetUvRect(Rect uv) { uv_ = uv; }

    void Populate(UIDrawContext& context) override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace engine
