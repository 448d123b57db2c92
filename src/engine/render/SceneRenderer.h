#pragma once

namespace engine {

class Camera;
class Canvas;
class RenderContext;
class Renderer;

// Draws the running world into a renderer: the canvases are laid out, each camera draws the
// world's renderers together with the canvases it shows (sorted by layer, order and depth),
// then the overlay canvases go on top.
class SceneRenderer {
public:
    static void Render(Renderer& renderer);
    // Render without the final EndFrame (a window reads its pixels before presenting).
    static void DrawFrame(Renderer& renderer);
    static void DrawCanvas(Canvas& canvas, RenderContext& context);

private:
    // Fills the camera's viewport with its background colour.
    static void ClearViewport(const Camera& camera, RenderContext& context);
};

}  // namespace engine
