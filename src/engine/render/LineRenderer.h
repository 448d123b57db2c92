#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A polyline with a width and a colour, each interpolated from start to end along its length, or
// given per point. Points are world positions unless `useWorldSpace` is off (then local to the
// object).
class LineRenderer : public Renderer2D {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void SetColors(Color start, Color end) { startColor_ = start, endColor_ = end; }
    // A width (before the multiplier) and a colour for each point: while they hold one entry per
    // point they replace the start and end values; otherwise those apply.
    void SetPointWidths(std::vector<float> widths) { pointWidths_ = std::move(widths); }
    const std::vector<float>& pointWidths() const { return pointWidths_; }
    void SetPointColors(std::vector<Color> colors) { pointColors_ = std::move(colors); }
    const std::vector<Color>& pointColors() const { return pointColors_; }
    // Fraction of the line's length at point i: where the start and end values meet it.
    float FractionAt(int i) const;
    // The width and colour the line has at point i, as drawn.
    float WidthAt(int i) const;
    Color ColorAt(int i) const;
    bool useWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool w) { worldSpace_ = w; }
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    // A texture stretched once along the line (u) and across it (v); none draws flat colour.
    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Removes points that lie within `tolerance` of the line through their neighbours
    // (Ramer-Douglas-Peucker on x/y); the ends are kept.
    void Simplify(float tolerance);

    void Draw(RenderContext& context, const Affine2& worldToDevice) override;

private:
    std::vector<Vector3> positions_;
    std::vector<float> pointWidths_;
    std::vector<Color> pointColors_;
    float startWidth_ = 0.1f, endWidth_ = 0.1f, widthMultiplier_ = 1;
    Color startColor_ = Color::White(), endColor_ = Color::White();
    bool worldSpace_ = true;
    bool loop_ = false;
    std::shared_ptr<Texture2D> texture_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
