/*
 * Paints the board from above as flat triangles and saves it as a PNG. Save opens a frame on a
 * Canvas, draws the paths, then the markers, and closes the frame by writing the file. Later
 * shapes cover earlier ones, so the order of the draw calls decides what stays visible. Shapes are
 * given in world units and turned into pixels only inside Canvas.
 */
#include "PathPicture.h"

#include <cmath>

#include "PathShapes.h"
#include "engine/render/SurfaceRenderer.h"

namespace levelgen {

using engine::Color32;
using engine::Vector2;
using engine::Vertex2D;

namespace {

constexpr float kScale = 100.0f;
// 40 points are 0.04 world units, or 4 pixels, short enough for bends to look round.
constexpr int kStride = 40;  // path points per drawn piece

class Canvas {
public:
    Canvas() : renderer_(int(2 * Board::halfWidth * kScale), int(2 * Board::halfHeight * kScale)) {}
    bool ok() const { return renderer_.ok(); }

    // World y grows upwards and picture y downwards, so y is flipped: the board's corner (-6.83,
    // 3.84) lands on pixel (0, 0).
    Vector2 Device(Vector2 world) const {
        return {(world.x + Board::halfWidth) * kScale, (Board::halfHeight - world.y) * kScale};
    }
    void Begin() { renderer_.BeginFrame(engine::Color::FromRGBA8(34, 40, 38)); }
    bool End(const std::string& file) {
        renderer_.EndFrame();
        return renderer_.SavePng(file);
    }

    void Segment(Vector2 a, Vector2 b, float width, Color32 color) {
        Vector2 d = b - a;
        float length = d.Magnitude();
        // A segment of no length has no direction, and the next line divides by the length.
        if (length <= 0) return;
        // Normal scaled to half the width: from (0,0) to (2,0) at width 0.64 it is (0, 0.32).
        Vector2 n = Vector2{-d.y, d.x} * (width / 2 / length);
        Vertex2D v[4] = {{Device(a + n), color, {}}, {Device(b + n), color, {}}, {Device(b - n), color, {}},
                         {Device(a - n), color, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer_.DrawTriangles(nullptr, v, 4, indices, 6);
    }
    void Disc(Vector2 c, float radius, Color32 color) {
        constexpr int kSides = 24;
        Vertex2D v[kSides + 1];
        int indices[kSides * 3];
        v[0] = {Device(c), color, {}};
        for (int i = 0; i < kSides; ++i) {
            float a = float(i) * 2.0f * 3.14159265f / kSides;
            v[i + 1] = {Device(c + Vector2{std::cos(a), std::sin(a)} * radius), color, {}};
            indices[i * 3] = 0;
            indices[i * 3 + 1] = i + 1;
            // The modulo closes the fan: the last triangle, i = 23, returns to rim vertex 1.
            indices[i * 3 + 2] = (i + 1) % kSides + 1;
        }
        renderer_.DrawTriangles(nullptr, v, kSides + 1, indices, kSides * 3);
    }

private:
    engine::SurfaceRenderer renderer_;
};

Vector2 At(const PathGeometry::PathPoint& p) { return {p[0], p[1]}; }

Color32 Shade(Color32 from, Color32 to, float t) {
    // The bytes are promoted to int, so b - a may be negative: 200 to 110 at t = 0.5 gives 155.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255};
}

void DrawPath(Canvas& canvas, const std::vector<PathGeometry::PathPoint>& path, Color32 light, Color32 dark) {
    if (path.size() < 2) return;
    for (size_t i = 0; i + 1 < path.size(); i += kStride) {
        size_t j = std::min(path.size() - 1, i + kStride);
        // 0.64 is one marble, 640 points of 0.001.
        canvas.Segment(At(path[i]), At(path[j]), 0.64f, Shade(light, dark, float(i) / float(path.size())));
    }
    // The centre line gets its own loop after the whole band; otherwise a later pass would hide
    // the line of an earlier one where they cross.
    for (size_t i = 0; i + 1 < path.size(); i += kStride) {
        size_t j = std::min(path.size() - 1, i + kStride);
        canvas.Segment(At(path[i]), At(path[j]), 0.04f, Color32(240, 240, 230));
    }
    canvas.Disc(At(path.front()), 0.36f, Color32(90, 200, 110));
    // Larger dark disc first, so that it remains as a rim around the smaller one.
    canvas.Disc(At(path.back()), 0.45f, Color32(10, 10, 10));
    canvas.Disc(At(path.back()), 0.30f, Color32(120, 60, 40));
}

}  // namespace

bool PathPicture::Save(const Content& content, const std::string& pngFile) {
    Canvas canvas;
    if (!canvas.ok()) return false;
    canvas.Begin();
    const Color32 bands[][2] = {{{200, 170, 110}, {110, 70, 40}}, {{130, 170, 210}, {40, 70, 120}}};
    // The two colour pairs alternate, so a third path would look like the first.
    for (size_t i = 0; i < content.paths.size(); ++i) DrawPath(canvas, content.paths[i], bands[i % 2][0], bands[i % 2][1]);
    for (Vector2 c : content.crossings) canvas.Disc(c, 0.12f, Color32(230, 40, 40));
    // The first shooter place is drawn larger than the rest.
    for (size_t i = 0; i < content.shooter.size(); ++i)
        canvas.Disc(content.shooter[i], i == 0 ? 0.5f : 0.3f, Color32(70, 110, 230));
    for (Vector2 s : content.stands) canvas.Disc(s, 0.55f, Color32(230, 200, 40));
    for (Vector2 f : content.flowers) canvas.Disc(f, 0.2f, Color32(230, 120, 200));
    return canvas.End(pngFile);
}

}  // namespace levelgen
