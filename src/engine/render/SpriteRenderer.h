#pragma once

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color`. Without a sprite it draws
// nothing; use Sprite::Disc(), Ring(), Square() for shapes before art exists.
class SpriteRenderer : public Renderer2D {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Masks apply only to renderers that ask for them.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    // The material every renderer given it reads; setting it drops this renderer's own copy.
    const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialPtr m) { sharedMaterial_ = std::move(m), ownMaterial_.reset(); }
    // This renderer's own copy, made from the shared material on first use (an empty one when
    // there is none); changing it changes only this renderer.
    Material& material();
    // The material this renderer draws with: its own copy if made, else the shared one.
    const Material* activeMaterial() const { return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get(); }

    // World-space bounds of the drawn picture (empty without a sprite).
    Rect bounds() const;
    std::optional<Rect> worldBounds() const override;

    void Draw(RenderContext& context, const Affine2& worldToDevice) override;

protected:
    // Picture corners in local units: bottom-left, bottom-right, top-right, top-left.
    bool LocalCorners(Vector2 out[4]) const;

private:
    SpritePtr sprite_;
    MaterialPtr sharedMaterial_, ownMaterial_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
