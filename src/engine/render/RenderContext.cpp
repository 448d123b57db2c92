/*
 * Turns screen-space clips into device-pixel clips and hands quads and meshes to the renderer as
 * indexed triangles; viewport_ bounds each clip, and clip_ remembers the last one sent so that
 * repeats are dropped.
 */
#include "engine/render/RenderContext.h"

#include <cmath>

namespace engine {

void RenderContext::SetViewport(const std::optional<Rect>& screenViewport) {
    viewport_ = screenViewport;
    SetClip(std::nullopt);
}

void RenderContext::SetClip(const std::optional<Rect>& asked) {
    std::optional<Rect> screenClip = asked;
    if (viewport_) screenClip = screenClip ? screenClip->Intersect(*viewport_) : *viewport_;
    std::optional<RectInt> device;
    if (screenClip) {
        // Rounds outward, so a pixel the clip covers partly stays drawable.
        int x0 = static_cast<int>(std::floor(screenClip->xMin()));
        int x1 = static_cast<int>(std::ceil(screenClip->xMax()));
        // The y flip swaps the edges: at height 600, screen y 100 to 200 becomes device top 400
        // and bottom 500.
        int top = static_cast<int>(std::floor(static_cast<float>(height()) - screenClip->yMax()));
        int bottom = static_cast<int>(std::ceil(static_cast<float>(height()) - screenClip->yMin()));
        device = RectInt{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    }
    // A repeated clip must not reach the renderer, where it could split a batch. clipSet_ lets the
    // first call through even when it asks for no clip, which equals the initial clip_.
    if (clipSet_ && device == clip_) return;
    clipSet_ = true;
    clip_ = device;
    renderer_.SetClip(clip_ ? &*clip_ : nullptr);
}

void RenderContext::DrawQuad(const Texture2D* texture, const Vector2 corners[4], const Vector2 uvs[4], Color32 color) {
    Vertex2D v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer_.DrawTriangles(texture, v, 4, indices, 6);
}

void RenderContext::DrawMesh(const Texture2D* texture, const std::vector<Vertex2D>& vertices,
                             const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    renderer_.DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()));
}

}  // namespace engine
