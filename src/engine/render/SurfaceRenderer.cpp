/*
 * Owns a surface in memory and the software renderer that draws straight into its pixels, which
 * lets SavePng and ReadPixel use the surface without copying it back first. If either cannot be
 * made, ok() is false and both refuse.
 */
#include "engine/render/SurfaceRenderer.h"

#include <SDL.h>

#include <filesystem>

#include "engine/Log.h"

namespace engine {

SurfaceRenderer::SurfaceRenderer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("Cannot create the off-screen surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    Attach(r);
}

SurfaceRenderer::~SurfaceRenderer() {
    // The renderer draws into the surface, so it has to go first.
    ReleaseRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceRenderer::Present() {
    // SDL may hold draw commands in a queue; flushing puts them into the pixels that are read
    // afterwards.
    if (sdl()) SDL_RenderFlush(sdl());
}

bool SurfaceRenderer::SavePng(const std::string& path) {
    if (!ok()) return false;
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // With `ec` a failure here does not throw; it shows when WritePng cannot open the file.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return WritePng(surface_, path);
}

std::optional<Color32> SurfaceRenderer::ReadPixel(int x, int y) const {
    if (!ok() || x < 0 || y < 0 || x >= width_ || y >= height_) return std::nullopt;
    // Rows are `pitch` bytes apart, which may exceed width times 4.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color32{p[0], p[1], p[2], p[3]};
}

}  // namespace engine
