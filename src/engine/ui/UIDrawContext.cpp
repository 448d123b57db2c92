/*
 * Takes shapes in local coordinates, maps their points to the device, multiplies in the group's
 * alpha and passes them to the render context. Quad and Polygon use one colour for the shape,
 * while Mesh keeps a colour per vertex.
 */
#include "engine/ui/UIDrawContext.h"

#include <cmath>
#include <cstring>

#include "engine/render/Color32.h"
#include "engine/render/RenderContext.h"

namespace engine {

bool UIDrawContext::drawsPixels() const { return std::strcmp(context_.renderer().kind(), "null") != 0; }

void UIDrawContext::Quad(const Texture2D* texture, const Rect& r, const Rect& uv, Color color) {
    color.a *= alpha_;
    if (color.a <= 0 || r.width == 0 || r.height == 0) return;
    Vector2 corners[4] = {map_.Apply(r.min()), map_.Apply({r.xMax(), r.yMin()}), map_.Apply(r.max()),
                          map_.Apply({r.xMin(), r.yMax()})};
    // Local y goes up and v goes down, so the two lower corners take the larger v.
    Vector2 uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMin()}};
    context_.DrawQuad(texture, corners, uvs, Color32::From(color));
}

void UIDrawContext::Polygon(const Texture2D* texture, const std::vector<Vector2>& local, const std::vector<Vector2>& uvs,
                            Color color) {
    color.a *= alpha_;
    if (color.a <= 0 || local.size() < 3) return;
    Color32 c = Color32::From(color);
    std::vector<Vertex2D> vertices;
    vertices.reserve(local.size());
    // Points beyond the end of uvs get a default coordinate, so the list may be shorter or empty.
    for (size_t i = 0; i < local.size(); ++i) vertices.push_back({map_.Apply(local[i]), c, i < uvs.size() ? uvs[i] : Vector2{}});
    std::vector<int> indices;
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < local.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    context_.DrawMesh(texture, vertices, indices);
}

void UIDrawContext::Mesh(const Texture2D* texture, const std::vector<UIVertex>& local, const std::vector<int>& indices) {
    if (local.empty() || indices.empty()) return;
    std::vector<Vertex2D> vertices;
    vertices.reserve(local.size());
    for (const UIVertex& v : local) {
        Color32 c = v.color;
        // Clamping the group's alpha keeps the product within a byte: 200 at alpha 0.5 becomes
        // 100.
        c.a = static_cast<uint8_t>(std::lround(Mathf::Clamp01(alpha_) * c.a));
        vertices.push_back({map_.Apply(v.position), c, v.uv});
    }
    context_.DrawMesh(texture, vertices, indices);
}

}  // namespace engine
