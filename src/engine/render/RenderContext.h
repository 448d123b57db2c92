#pragma once

#include <optional>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Color32.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

// What a drawable sees while it draws: the map from its space to device pixels and a way to
// send triangles. Screen space here is the engine's: origin bottom-left, y up, in pixels.
class RenderContext {
public:
    explicit RenderContext(Renderer& renderer) : renderer_(renderer) {}

    Renderer& renderer() { return renderer_; }
    int width() const { return renderer_.width(); }
    int height() const { return renderer_.height(); }

    // Screen point (bottom-left origin) to device point (top-left origin).
    Vector2 ScreenToDevice(Vector2 s) const { return {s.x, static_cast<float>(height()) - s.y}; }
    // The map from screen pixels to device pixels.
    Affine2 ScreenToDeviceMap() const { return {{0, static_cast<float>(height())}, {1, 0}, {0, -1}}; }

    // Limits the following draws to a screen-space rectangle, inside the viewport; none
    // leaves only the viewport's limit.
    void SetClip(const std::optional<Rect>& screenClip);
    // The screen-space part the current camera draws into; none for the whole target. Every
    // later clip stays inside it.
    void SetViewport(const std::optional<Rect>& screenViewport);

    // A textured quad: corners in device pixels in the order bottom-left, bottom-right,
    // top-right, top-left, with their texture coordinates.
    void DrawQuad(const Texture2D* texture, const Vector2 corners[4], const Vector2 uvs[4], Color32 color);
    // A mesh in device pixels.
    void DrawMesh(const Texture2D* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices);

private:
    Renderer& renderer_;
    std::optional<Rect> viewport_;
    std::optional<RectInt> clip_;
    bool clipSet_ = false;
};

}  // namespace engine
