/*
 * Builds sprites from textures and makes the procedural white shapes. Each shape function picks a
 * key and goes through Shape, which makes the sprite once and hands the same object to later
 * callers, so renaming or changing it shows everywhere. Disc, Ring and RoundedBox describe their
 * outline as a signed distance, which Paint turns into alpha; Square fills its pixels directly.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine {

namespace {

// Coverage of a pixel by a shape given its signed distance (negative inside), for soft edges.
float Coverage(float distance) { return Mathf::Clamp01(0.5f - distance); }

// Painted when first drawn.
std::shared_ptr<Texture2D> Paint(int w, int h, const std::string& name, std::function<float(float, float)> dist) {
    // Distances are taken at pixel centres, hence the added 0.5. A centre 0.5 or more inside the
    // edge gets alpha 255, one right on it 128, and one 0.5 or more outside 0. The colour stays
    // white even at alpha 0, so filtering does not pull dark colour into the soft edge.
    return Texture2D::CreatePainted(w, h, name, [dist = std::move(dist)](int x, int y) {
        float a = Coverage(dist(x + 0.5f, y + 0.5f));
        return Color32{255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
    });
}

std::mutex g_shapesMutex;
std::map<std::string, std::shared_ptr<Sprite>>& Shapes() {
    static std::map<std::string, std::shared_ptr<Sprite>> s;
    return s;
}

// The lock is held while `make` runs, so two threads cannot build the same key twice; `make` must
// therefore not call Shape itself, as the mutex is not recursive. A failed `make` leaves a null
// entry, and the next call tries again.
std::shared_ptr<Sprite> Shape(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    std::lock_guard lock(g_shapesMutex);
    auto& s = Shapes()[key];
    if (!s) {
        s = make();
        if (s) s->SetName(key);
    }
    return s;
}

constexpr int kShapeSize = 128;

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect pixelRect, Vector2 pivot, float ppu,
                                       SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The name has to be read before the texture pointer is moved away.
    s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = pixelRect;
    s->pivot_ = pivot;
    // Sprite::size() divides by this value, so zero, negative and NaN inputs become 100.
    s->pixelsPerUnit_ = ppu > 0 ? ppu : 100;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath, float ppu) {
    auto tex = Texture2D::Load(assetPath);
    if (!tex) return nullptr;
    return Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), {0.5f, 0.5f}, ppu);
}

Rect Sprite::uv() const {
    // A sprite made without a picture covers nothing of one.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    // For a texture 128 pixels wide, a rect with x 32 and width 64 gives 0.25 and 0.5.
    return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

std::shared_ptr<Sprite> Sprite::Disc() {
    return Shape("Disc", [] {
        float r = kShapeSize * 0.5f;
        // `r` is captured by value because the texture stores the function and may run it after
        // this call has returned. 128 pixels at 128 per unit make the sprite one unit wide.
        auto tex = Paint(kShapeSize, kShapeSize, "Disc", [r](float x, float y) { return std::hypot(x - r, y - r) - r; });
        return Create(tex, Rect(0, 0, kShapeSize, kShapeSize), {0.5f, 0.5f}, kShapeSize);
    });
}

std::shared_ptr<Sprite> Sprite::Ring(float thickness) {
    thickness = Mathf::Clamp(thickness, 0.01f, 1.f);
    // Every marble burst asks for its rings: the shape of a thickness asked for before is found
    // by the number, without formatting its name (shapes are never dropped).
    static std::mutex ringsMutex;
    static std::map<float, std::shared_ptr<Sprite>> rings;
    const bool kept = !std::isnan(thickness);  // a map cannot order a NaN
    if (kept) {
        std::lock_guard lock(ringsMutex);
        if (auto it = rings.find(thickness); it != rings.end()) return it->second;
    }
    // The key has three decimals, so thicknesses that print alike share the picture made first,
    // though each gets its own entry in `rings`.
    char key[32];
    std::snprintf(key, sizeof key, "Ring%.3f", thickness);
    auto ring = Shape(key, [thickness, key] {
        float r = kShapeSize * 0.5f;
        float inner = r * (1 - thickness);
        auto tex = Paint(kShapeSize, kShapeSize, key, [r, inner](float x, float y) {
            float d = std::hypot(x - r, y - r);
            // The larger of the two distances is negative only between both circles. At thickness
            // 0.2, r is 64 and inner 51.2: a pixel 60 from the centre gets max(-4, -8.8) = -4,
            // inside the band.
            return std::max(d - r, inner - d);
        });
        return Create(tex, Rect(0, 0, kShapeSize, kShapeSize), {0.5f, 0.5f}, kShapeSize);
    });
    if (ring && kept) {
        std::lock_guard lock(ringsMutex);
        // If another thread stored this thickness meanwhile, emplace keeps its entry, which is the
        // same sprite from Shape.
        rings.emplace(thickness, ring);
    }
    return ring;
}

std::shared_ptr<Sprite> Sprite::Square() {
    return Shape("Square", [] {
        auto tex = Texture2D::Create(4, 4, "Square");
        // Spelled out as a shared_ptr so that both returns of the lambda have one type.
        if (!tex) return std::shared_ptr<Sprite>();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, {255, 255, 255, 255});
        return Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
    });
}

std::shared_ptr<Sprite> Sprite::RoundedBox(int radius) {
    radius = std::clamp(radius, 1, 64);
    std::string key = "RoundedBox" + std::to_string(radius);
    return Shape(key, [radius, key] {
        // Two pixels stay between the corners as the part to stretch: radius 16 gives a 34-pixel
        // picture with borders of 16.
        int size = radius * 2 + 2;
        float rr = static_cast<float>(radius);
        float s = static_cast<float>(size);
        auto tex = Paint(size, size, key, [rr, s](float x, float y) {
            // Clamping finds the nearest point of the inner box, and the shape is everything
            // within `rr` of it. For radius 16, the corner pixel at (0.5, 0.5) is about 21.9 from
            // (16, 16), so it lies 5.9 outside and is transparent.
            float cx = std::clamp(x, rr, s - rr), cy = std::clamp(y, rr, s - rr);
            return std::hypot(x - cx, y - cy) - rr;
        });
        float b = static_cast<float>(radius);
        return Create(tex, Rect(0, 0, s, s), {0.5f, 0.5f}, 100, {b, b, b, b});
    });
}

}  // namespace engine
