#pragma once

#include <memory>

#include "engine/render/SdlRenderer.h"

namespace engine {

// Draws into an off-screen RGBA surface with SDL's software renderer: no display, no GPU.
// Screenshots and pixel tests use it.
class SurfaceRenderer : public SdlRenderer {
public:
    // A failure to create the surface is logged; the renderer then draws nothing (ok() false).
    SurfaceRenderer(int width, int height);
    ~SurfaceRenderer() override;

    bool ok() const { return surface_ != nullptr && sdl() != nullptr; }
    const char* kind() const override { return "offscreen"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool SavePng(const std::string& path) override;
    std::optional<Color32> ReadPixel(int x, int y) const override;
    SDL_Surface* surface() const { return surface_; }

protected:
    void Present() override;

private:
    SDL_Surface* surface_ = nullptr;
    int width_, height_;
};

}  // namespace engine
