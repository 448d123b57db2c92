/*
 * Keeps pictures as RGBA surfaces in memory and loads image files through a cache shared by the
 * whole program. Create, CreatePainted and FromSurface each end in a texture that owns its
 * surface. A painted texture stores a function instead of pixels, so code that touches the pixels
 * calls Ready first.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "engine/AssetFiles.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Numbers are not reused during a run, unlike the addresses of freed textures; atomic because
// textures may be made on several threads.
std::atomic<uint64_t> g_nextId{1};

// The mutex guards both collections. Paths that failed are remembered too, so a missing file is
// searched for and logged once rather than at each request, until ClearCache.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Texture2D>> loaded;
    std::set<std::string> failed;
};
Cache& TheCache() {
    static Cache c;
    return c;
}
}  // namespace

// Takes ownership of the surface, which must not be null as its size is read here.
Texture2D::Texture2D(SDL_Surface* surface, std::string name)
    : surface_(surface), width_(surface->w), height_(surface->h), name_(std::move(name)), id_(g_nextId++) {}

Texture2D::~Texture2D() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return std::shared_ptr<Texture2D>(new Texture2D(s, std::move(name)));
}

std::shared_ptr<Texture2D> Texture2D::CreatePainted(int width, int height, std::string name,
                                                    std::function<Color32(int, int)> pixel) {
    auto texture = Create(width, height, std::move(name));
    // The pixels stay transparent black until the function has run.
    if (texture) texture->painter_ = std::move(pixel);
    return texture;
}

// Overwrites every pixel, so it has to run before any SetPixel whose result should last. It needs
// a painter: calling an empty std::function throws.
void Texture2D::PaintNow() const {
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < width_; ++x) {
            const Color32 c = painter_(x, y);
            uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

// Takes over the surface whatever the outcome: one in another format is freed after the
// conversion, even when that failed, so the caller must not use or free it again.
std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::Error(std::string("Cannot convert a picture to RGBA: ") + SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return std::shared_ptr<Texture2D>(new Texture2D(surface, std::move(name)));
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& assetPath) {
    auto& cache = TheCache();
    {
        // The lock covers just the lookup and is taken again to store the result, so reading and
        // decoding a file does not hold up other threads. Two threads asking for a new path at
        // once may both read it; each gets a valid texture and the one stored last stays in the
        // cache.
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.loaded.find(assetPath); it != cache.loaded.end()) return it->second;
        if (cache.failed.count(assetPath)) return nullptr;
    }
    std::shared_ptr<Texture2D> texture;
    auto file = AssetFiles::Find(assetPath, {".png", ".jpg", ".jpeg", ".bmp"});
    if (!file) {
        Log::Warning("Texture '" + assetPath + "' not found in assets");
    } else if (SDL_Surface* s = IMG_Load(file->c_str())) {
        texture = FromSurface(s, assetPath);
    } else {
        Log::Error("Cannot read the picture '" + *file + "': " + IMG_GetError());
    }
    std::lock_guard lock(cache.mutex);
    if (texture) {
        cache.loaded[assetPath] = texture;
    } else {
        cache.failed.insert(assetPath);
    }
    return texture;
}

// Textures still held elsewhere live on, but the next Load of their path reads the file again and
// returns a new object with a new id.
void Texture2D::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    TheCache().loaded.clear();
    TheCache().failed.clear();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    Ready();
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Pending painting has to happen before the write, or it would later cover the new colour.
    Ready();
    auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
    // Four bytes per pixel in the order r, g, b, a: with a pitch of 16, pixel (3, 2) starts at
    // byte 2 * 16 + 3 * 4 = 44.
    uint8_t* p = row + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine

namespace engine {

bool Texture2D::SavePng(const std::string& path) const {
    // A painted texture needs its real pixels before they are encoded.
    Ready();
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Texture " + name_ + ": cannot write " + path + (surface_ ? std::string(": ") + IMG_GetError() : ""));
        return false;
    }
    return true;
}

}  // namespace engine
