#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Borders of a nine-slice picture in pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A picture to draw: part of a texture, with its pivot and how many pixels make one world unit.
// Procedural shapes (disc, ring, square, rounded box) are white so that the colour of the
// renderer or image gives them their colour; the game looks right before any art exists.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    // The whole texture of an image file in assets; nullptr when it cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath, float pixelsPerUnit = 100);

    // One world unit across (a marble of radius 0.32 is a disc at scale 0.64).
    static std::shared_ptr<Sprite> Disc();
    // A ring one unit across whose band is `thickness` of the radius.
    static std::shared_ptr<Sprite> Ring(float thickness = 0.2f);
    // A one-unit white square.
    static std::shared_ptr<Sprite> Square();
    // A white box with round corners of `radiusPixels`, sliced so corners keep their size.
    static std::shared_ptr<Sprite> RoundedBox(int radiusPixels = 16);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Texture coordinates of the picture (0..1, v down as in the texture).
    Rect uv() const;

private:
    std::shared_ptr<Texture2D> texture_;
    std::string name_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
