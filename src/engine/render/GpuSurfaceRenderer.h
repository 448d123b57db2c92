#pragma once

#include <memory>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Texture;

namespace engine {

// Draws off the screen through SDL's OpenGL renderer into a target texture: on a machine
// without a display or GPU that is Mesa's software OpenGL, which draws on several cores.
// Create() gives nullptr when no such renderer can be made (and in an address-sanitized build);
// the software surface is the fallback then.
class GpuSurfaceRenderer : public SdlRenderer {
public:
    static std::unique_ptr<GpuSurfaceRenderer> Create(int width, int height);
    ~GpuSurfaceRenderer() override;

    const char* kind() const override { return "offscreen-gl"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color clear) override;
    bool SavePng(const std::string& path) override;
    std::optional<Color32> ReadPixel(int x, int y) const override;
    void Finish() override;

protected:
    void Present() override;
    void Sent(int indicesThisFrame) const override;

private:
    GpuSurfaceRenderer(int width, int height);
    bool Open();
    // Pixels of the last frame, read back once per frame on first use.
    const SDL_Surface* Pixels() const;

    SDL_Window* window_ = nullptr;
    SDL_Texture* target_ = nullptr;
    bool videoInit_ = false;
    int width_, height_;
    mutable SDL_Surface* pixels_ = nullptr;
    mutable bool pixelsStale_ = true;
    void (*glFlush_)() = nullptr;
    static constexpr int kFlushIndices = 1500;
    mutable int flushedAt_ = 0;  // indices of this frame sent when Mesa was last flushed
};

}  // namespace engine
