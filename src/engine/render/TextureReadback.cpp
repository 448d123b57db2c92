#include "engine/render/TextureReadback.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> Fail(const Texture2D& source, const char* step) {
    Log::Error("Cannot read back the texture '" + source.name() + "' (" + step + "): " + SDL_GetError());
    return nullptr;
}

}  // namespace

std::shared_ptr<Texture2D> ReadableCopy(const Texture2D& source) {
    if (!source.surface()) return Fail(source, "no pixels");
    const int w = source.width(), h = source.height();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return Fail(source, "target");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        SDL_FreeSurface(target);
        return Fail(source, "renderer");
    }
    std::shared_ptr<Texture2D> copy;
    SDL_Texture* device = SDL_CreateTextureFromSurface(renderer, source.surface());
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Unblended, so transparent and half-transparent pixels come back as they were.
    if (device && pixels && SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE) == 0 &&
        SDL_RenderCopy(renderer, device, nullptr, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch) == 0) {
        copy = Texture2D::FromSurface(pixels, source.name());
        pixels = nullptr;  // owned by the copy now
    } else {
        Fail(source, "draw");
    }
    if (pixels) SDL_FreeSurface(pixels);
    if (device) SDL_DestroyTexture(device);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return copy;
}

}  // namespace engine
