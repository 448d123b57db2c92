#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/Color32.h"

struct SDL_Surface;

namespace engine {

// Pixels in memory (RGBA, 8 bits a channel). Renderers make their own device copy on first
// use and refresh it when `version` changes, so the same picture works in every renderer and
// sizes never depend on which one runs.
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    // A blank (transparent) picture.
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});
    // A picture whose pixel (x, y) is `pixel(x, y)`, painted on the first use of its pixels
    // (surface, GetPixel, SetPixel, SavePng): a headless run never draws most generated art.
    // `pixel` must give the same colour whenever it is asked.
    static std::shared_ptr<Texture2D> CreatePainted(int width, int height, std::string name,
                                                    std::function<Color32(int x, int y)> pixel);
    // Takes ownership of `surface` (converted to RGBA if needed); nullptr on failure.
    static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface, std::string name = {});
    // An image file from assets ("Sprites/ball_red", extension optional), cached by path. A
    // missing or broken file is logged once and gives nullptr.
    static std::shared_ptr<Texture2D> Load(const std::string& assetPath);
    static void ClearCache();

    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    SDL_Surface* surface() const {
        Ready();
        return surface_;
    }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Marks the pixels changed so renderers upload them again.
    void Apply() { ++version_; }
    // Writes the pixels as a PNG file; false (with the reason logged) when it cannot.
    bool SavePng(const std::string& path) const;

private:
    Texture2D(SDL_Surface* surface, std::string name);
    void Ready() const {
        if (painter_) std::call_once(painted_, [this] { PaintNow(); });
    }
    void PaintNow() const;
    SDL_Surface* surface_ = nullptr;
    // Set once, before the texture is shared; the colours it gives are written on first use.
    std::function<Color32(int, int)> painter_;
    mutable std::once_flag painted_;
    int width_ = 0, height_ = 0;
    std::string name_;
    uint64_t id_ = 0;
    uint32_t version_ = 1;
};

}  // namespace engine
