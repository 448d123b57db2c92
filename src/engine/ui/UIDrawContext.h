#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

class RenderContext;
class Texture2D;

// What a UI graphic draws into: shapes in its local rectangle's space, mapped to the device,
// with the canvas group's alpha applied.
class UIDrawContext {
public:
    UIDrawContext(RenderContext& context, const Affine2& localToDevice, float alpha)
        : context_(context), map_(localToDevice), alpha_(alpha) {}

    // Device pixels per local unit (text picks its pixel size by it).
    float pixelScale() const { return map_.Scale(); }
    // False for the null renderer: graphics may skip making pictures.
    bool drawsPixels() const;

    // An axis-aligned local rectangle with texture coordinates (v down, as in textures).
    void Quad(const Texture2D* texture, const Rect& local, const Rect& uv, Color color);
    // A convex polygon as a fan from its first point; uvs per point.
    void Polygon(const Texture2D* texture, const std::vector<Vector2>& local, const std::vector<Vector2>& uvs, Color color);

    // Triangles of local vertices with their own colours (the group's alpha applied).
    void Mesh(const Texture2D* texture, const std::vector<UIVertex>& local, const std::vector<int>& indices);

private:
    RenderContext& context_;
    Affine2 map_;
    float alpha_;
};

}  // namespace engine
