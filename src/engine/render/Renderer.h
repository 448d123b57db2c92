#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D;

// A vertex in device pixels (top-left origin, y down), with colour and texture coordinates.
struct Vertex2D {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// What was drawn in the last frame; the same with every renderer for the same scene.
struct RenderStats {
    int frames = 0;
    int drawCalls = 0;
    int triangles = 0;
};

// Where frames go: a window, an off-screen surface, or nowhere. The scene renderer sends the
// same calls to each, so the game never depends on which one runs.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* kind() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Limits drawing to `clip` (device pixels); nullptr draws everywhere.
    virtual void SetClip(const RectInt* clip) = 0;
    // Triangles, textured when `texture` is given (colours multiply the texture).
    virtual void DrawTriangles(const Texture2D* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void EndFrame() = 0;

    // Writes what was drawn as a PNG; false when there are no pixels (the null renderer) or the
    // file cannot be written. A window renderer captures between drawing and EndFrame.
    virtual bool SavePng(const std::string& /*path*/) { return false; }
    // True when SavePng must run before EndFrame (the window's back buffer is gone after).
    virtual bool CapturesBeforePresent() const { return false; }
    // False for a renderer that only counts: a frame loop need not walk the scene for it.
    virtual bool DrawsPixels() const { return true; }
    // A pixel of the last frame in device coordinates, where the renderer keeps pixels.
    virtual std::optional<Color32> ReadPixel(int /*x*/, int /*y*/) const { return std::nullopt; }

    const RenderStats& stats() const { return stats_; }
    const RenderStats& lastFrame() const { return last_; }

protected:
    void CountBegin() { current_ = {}; }
    void CountDraw(int indexCount) {
        ++current_.drawCalls;
        current_.triangles += indexCount / 3;
    }
    void CountEnd() {
        ++stats_.frames;
        stats_.drawCalls += current_.drawCalls;
        stats_.triangles += current_.triangles;
        last_ = current_;
        last_.frames = 1;
    }

private:
    RenderStats stats_, current_, last_;
};

}  // namespace engine
