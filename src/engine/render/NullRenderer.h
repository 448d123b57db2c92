#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing and counts what it was asked to draw; for logic tests and headless runs.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}
    const char* kind() const override { return "null"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color) override { CountBegin(); }
    void SetClip(const RectInt*) override {}
    void DrawTriangles(const Texture2D*, const Vertex2D*, int, const int*, int indexCount) override {
        CountDraw(indexCount);
    }
    void EndFrame() override { CountEnd(); }
    bool DrawsPixels() const override { return false; }

private:
    int width_, height_;
};

}  // namespace engine
