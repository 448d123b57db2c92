/*
 * Draws the game's sprites from formulas instead of image files. The public functions look a name
 * up in a shared cache and, on a miss, wrap a painting function in a texture and the texture in a
 * sprite. Paint turns pixels into coordinates from -1 to 1, with v up, and the painting function
 * returns one colour for each point. Marbles combine a surface pattern with lighting, while HUD
 * icons stack coloured shapes described by signed distances. One lock guards both caches.
 */
#include "gameplay/MarbleArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Color32.h"

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::Sprite;
using engine::SpritePtr;
using engine::Texture2D;

namespace {

constexpr float kPi = 3.14159265f;

// A static inside a function is created on first use, and the language makes that creation
// thread-safe. The two caches below follow the same scheme.
std::mutex& CacheLock() {
    static std::mutex lock;
    return lock;
}
std::map<std::string, SpritePtr>& SpriteCache() {
    static std::map<std::string, SpritePtr> cache;
    return cache;
}
std::shared_ptr<Texture2D>& BandCache() {
    static std::shared_ptr<Texture2D> band;
    return band;
}

// A small deterministic hash for speckles: the same pixel always gets the same value.
float Noise(int x, int y) {
    // The unsigned type matters: its overflow wraps by definition, where signed overflow would be
    // undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits and scales them to the range 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// Clamps the weight, so callers may pass sums or products that leave the range 0 to 1.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}

Color Hue(float turns) {
    // Subtracting the floor wraps any number of turns, negative ones too: -0.25 becomes 0.75, so h
    // is 4.5, x is 0.5 and the colour is {0.5, 0, 1}.
    float h = (turns - std::floor(turns)) * 6.f;
    float x = 1 - std::abs(std::fmod(h, 2.f) - 1);
    if (h < 1) return {1, x, 0, 1};
    if (h < 2) return {x, 1, 0, 1};
    if (h < 3) return {0, 1, x, 1};
    if (h < 4) return {0, x, 1, 1};
    if (h < 5) return {x, 0, 1, 1};
    return {1, 0, x, 1};
}

// Inside a five-pointed star of outer radius `size` at polar (r, angle), one point up.
bool InStar(float r, float angle, float size) {
    // Folds the angle into one of five equal sectors, measured from the sector's middle. The added
    // 10.2 pi keeps the fmod argument positive and centres a sector on the upward point: at pi / 2
    // the remainder is pi / 5 and sector is 0.
    const float sector = std::fmod(angle - kPi / 2 + kPi * 10.2f, 2 * kPi / 5) - kPi / 5;
    const float toPoint = 1 - std::abs(sector) / (kPi / 5);
    // The limit runs from the full size at a point, where toPoint is 1, down to 0.42 of it in the
    // valley between two points.
    return r < size * (0.42f + 0.58f * toPoint * toPoint);
}

// The base colour of the marble's surface at (u, v) in [-1, 1] (v up), before shading.
Color Surface(MarbleArt::Pattern pattern, Color base, Color accent, float u, float v, int px, int py) {
    using P = MarbleArt::Pattern;
    const float r = std::sqrt(u * u + v * v);
    const float angle = std::atan2(v, u);
    switch (pattern) {
        case P::Plain:
            return base;
        case P::Pearl:
            return Mix(base, Hue(angle / (2 * kPi) + r * 0.3f), 0.18f);
        case P::Speckled: {
            // Dividing the pixel position by 3 gives each block of 3 by 3 pixels one value, so the
            // speckles are larger than a pixel. Values above 0.7 become accent spots, the others
            // darken the base by at most 0.7 * 0.25, or 17.5 percent.
            float n = Noise(px / 3, py / 3);
            return n > 0.7f ? Mix(base, accent, 0.8f) : Mix(base, Color::Black(), n * 0.25f);
        }
        case P::Cracks: {
            // The product is near zero wherever either wavy sine crosses zero, so the two sets of
            // curves join into one net of thin lines.
            float crack = std::abs(std::sin(u * 7.f + std::sin(v * 5.f) * 2.f)) *
                          std::abs(std::sin(v * 6.f - std::cos(u * 4.f) * 2.f));
            return crack < 0.12f ? accent : base;
        }
        case P::Facets: {
            // Six sectors of 60 degrees alternate between light and dark around a bright centre.
            // An angle of exactly pi gives 6, which is even and so matches sector 0 across the
            // seam.
            int facet = static_cast<int>(std::floor((angle + kPi) / (kPi / 3)));
            float light = r < 0.45f ? 1.25f : (facet % 2 ? 1.1f : 0.75f);
            // A light of 1.25 can push a channel above 1. Marble limits the channels after
            // shading.
            return Color{base.r * light, base.g * light, base.b * light, 1};
        }
        case P::Skull: {
            auto near = [&](float cx, float cy, float rad) {
                return (u - cx) * (u - cx) + (v - cy) * (v - cy) < rad * rad;
            };
            if (near(-0.32f, 0.12f, 0.2f) || near(0.32f, 0.12f, 0.2f)) return accent;  // eyes
            if (std::abs(u) < 0.08f && v < -0.05f && v > -0.25f) return accent;        // nose
            // Cuts the mouth into columns 0.1 wide and paints the even ones. As u + 1 is not
            // negative inside the disc, the cast rounds down throughout.
            if (v < -0.42f && v > -0.58f && std::abs(u) < 0.4f && static_cast<int>((u + 1) * 10) % 2 == 0)
                return accent;  // teeth
            return base;
        }
        case P::Star:
            return InStar(r, angle, 0.75f) ? accent : base;
        case P::Bolt: {
            float zig = 0.25f * std::sin(v * 6.f);
            return std::abs(u - zig) < 0.14f && std::abs(v) < 0.8f ? accent : base;
        }
        case P::Spikes: {
            if (r < 0.28f) return accent;
            // The absolute sine of four times the angle peaks eight times around the circle, which
            // gives eight spikes.
            float spoke = std::abs(std::sin(angle * 4.f));
            return r > 0.55f && r < 0.85f && spoke > 0.92f ? accent : base;
        }
        case P::Rainbow:
            return r > 0.55f && r < 0.9f ? Hue(angle / (2 * kPi)) : base;
        case P::Swirl: {
            // Three arms, bent by the radius term. The factor on the angle has to be a whole
            // number, or the pattern would break where atan2 jumps from pi to -pi.
            float band = std::sin(angle * 3.f + r * 9.f);
            return band > 0.3f ? accent : base;
        }
        case P::Stripes:
            // Eight horizontal bands over the height, the odd ones in the accent colour.
            return static_cast<int>(std::floor((v + 1) * 4)) % 2 ? accent : base;
        case P::Wings: {
            auto wing = [&](float cx) {
                // An ellipse with half-axes 0.4 and 0.3, the roots of 0.16 and 0.09.
                return (u - cx) * (u - cx) / 0.16f + (v - 0.15f) * (v - 0.15f) / 0.09f < 1;
            };
            // Tested before the wings, so the body lies on top where they overlap.
            if (std::abs(u) < 0.08f && std::abs(v) < 0.65f) return Mix(accent, Color::Black(), 0.5f);
            return wing(-0.38f) || wing(0.38f) ? accent : base;
        }
        case P::Arrow: {
            // The tip is at u = -0.35 and the two arms open towards larger u. The absolute v
            // mirrors one arm into the other.
            bool chevron = std::abs(std::abs(v) - (u + 0.35f) * 0.9f) < 0.14f && u > -0.35f && u < 0.45f;
            return chevron ? accent : base;
        }
        case P::Dot:
            return r < 0.3f ? accent : base;
    }
    // Reached only for a value that matches none of the cases.
    return base;
}

// Painted when first drawn: `at` keeps copies of what it reads.
std::shared_ptr<Texture2D> Paint(int size, const std::string& name, std::function<Color(float, float, int, int)> at) {
    auto texture = Texture2D::CreatePainted(size, size, name, [size, at = std::move(at)](int px, int py) {
        // Samples the middle of the pixel, which keeps the picture symmetric: at size 4 the
        // columns lie at -0.75, -0.25, 0.25 and 0.75.
        float u = (px + 0.5f) / size * 2 - 1;
        float v = 1 - (py + 0.5f) / size * 2;  // rows run top to bottom
        return Color32::From(at(u, v, px, py));
    });
    if (texture) texture->Apply();
    return texture;
}

SpritePtr Cached(const std::string& name, const std::function<SpritePtr()>& make) {
    // The lock is held while make runs, so that two threads do not build the same sprite. The
    // mutex is not recursive, so make must not call Cached or PathBand.
    std::lock_guard lock(CacheLock());
    auto& cache = SpriteCache();
    // The name alone is the key. Asking again with other colours or another pattern returns the
    // first sprite, so each distinct look needs its own name.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    SpritePtr sprite = make();
    sprite->SetName(name);
    cache.emplace(name, sprite);
    return sprite;
}

SpritePtr WholeTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // Built in its own statement, because the texture is moved away in the next one and the order
    // in which arguments are evaluated is not fixed.
    const Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Sprite::Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

// Edge opacity of a disc of radius 1 drawn `size` pixels across: one pixel of soft edge.
float DiscAlpha(float r, int size) {
    // The radius is size / 2 pixels, so the product is the distance to the rim in pixels. At size
    // 80, r = 0.9875 is half a pixel inside and gives 0.5.
    return std::clamp((1 - r) * size * 0.5f, 0.f, 1.f);
}

}  // namespace

SpritePtr MarbleArt::Marble(const std::string& name, Color base, Pattern pattern, Color accent) {
    return Cached(name, [&] {
        // The inner function copies its values because painting can happen after this call has
        // returned. The outer one runs at once inside Cached, so references are enough there.
        auto texture = Paint(kMarblePixels, name, [=](float u, float v, int px, int py) {
            const float r = std::sqrt(u * u + v * v);
            // Leaves the corners of the square transparent.
            if (r >= 1) return Color::Clear();
            Color surface = Surface(pattern, base, accent, u, v, px, py);
            // Lit from the upper left; the centre keeps the base colour almost exactly.
            const float nz = std::sqrt(std::max(0.f, 1 - r * r));
            const float lambert = std::max(0.f, -0.35f * u + 0.35f * v + 0.87f * nz);
            // At the centre lambert is 0.87 and the shade about 0.99. Facing the light it reaches
            // about 1.09, which is why the channels are limited to 1 below. The side away from the
            // light keeps 0.35.
            const float shade = 0.35f + 0.74f * lambert;
            // A highlight around (-0.38, 0.42) that fades to nothing at a distance of 1/3, where
            // the squared distance times 9 is 1. Squaring the result softens its edge.
            const float spot =
                std::pow(std::max(0.f, 1 - ((u + 0.38f) * (u + 0.38f) + (v - 0.42f) * (v - 0.42f)) * 9), 2.f);
            Color lit{std::min(1.f, surface.r * shade), std::min(1.f, surface.g * shade),
                      std::min(1.f, surface.b * shade), 1};
            lit = Mix(lit, Color::White(), spot * 0.85f);
            lit.a = DiscAlpha(r, kMarblePixels);
            return lit;
        });
        return WholeTexture(std::move(texture), kPixelsPerUnit);
    });
}

SpritePtr MarbleArt::Shadow(const std::string& name, Color tint) {
    return Cached(name, [&] {
        constexpr int size = 80;
        auto texture = Paint(size, name, [=](float u, float v, int, int) {
            const float r = std::sqrt(u * u + v * v);
            Color dark = Mix(Color::Black(), tint, 0.3f);
            // A soft ring with a faint core: the alpha is 0.11 at the centre, 0.225 at r = 0.5 and
            // 0 at the rim.
            dark.a =
                0.45f * std::clamp(1 - r, 0.f, 1.f) * std::clamp(r * 4, 0.f, 1.f) + (r < 0.25f ? 0.11f : 0);
            return r >= 1 ? Color::Clear() : dark;
        });
        return WholeTexture(std::move(texture), kPixelsPerUnit);
    });
}

SpritePtr MarbleArt::Icon(const std::string& name) {
    // The prefix keeps these names apart from the HUD icons and the marbles, which share the
    // cache.
    return Cached("icon_" + name, [&] {
        constexpr int size = 32;
        // Takes its own copy of the name, since the painting function carries this one along and
        // may run later. An unknown name matches no shape and leaves just the plate.
        auto shape = [name](float u, float v) -> bool {
            if (name == "reverse")  // a chevron pointing back
                return std::abs(std::abs(v) - (0.5f - u) * 0.9f) < 0.18f && u > -0.5f && u < 0.55f;
            if (name == "stop") return std::abs(u) < 0.5f && std::abs(v) < 0.5f;
            if (name == "slow")
                return std::abs(v) < 0.55f && (std::abs(u + 0.25f) < 0.13f || std::abs(u - 0.25f) < 0.13f);
            if (name == "plus5")
                return (std::abs(u) < 0.16f && std::abs(v) < 0.6f) ||
                       (std::abs(v) < 0.16f && std::abs(u) < 0.6f);
            if (name == "firefly") return u * u + v * v < 0.3f;
            return false;
        };
        auto texture = Paint(size, "icon_" + name, [=](float u, float v, int, int) {
            const float r = std::sqrt(u * u + v * v);
            if (shape(u, v)) return name == "firefly" ? Color{1, 0.95f, 0.35f, 1} : Color::White();
            // The firefly's plate has an alpha of 0, so only its yellow disc is visible.
            if (r < 0.92f) return Color{0, 0, 0, name == "firefly" ? 0.f : 0.55f};  // the icon's dark plate
            return Color::Clear();
        });
        return WholeTexture(std::move(texture), kPixelsPerUnit);
    });
}

namespace {

// Shapes for the HUD's pictures as signed distances in [-1, 1] units: negative inside.
float Circle(float u, float v, float cx, float cy, float r) {
    // Zero on the rim and growing outwards. Shapes combine by their distances: min joins two, max
    // keeps the overlap, and adding a constant shrinks one.
    return std::hypot(u - cx, v - cy) - r;
}
float Box(float u, float v, float cx, float cy, float hw, float hh, float round = 0) {
    // The box is first shrunk by round, then round is taken off the distance again. The corners
    // become arcs while the outer size stays hw by hh.
    const float dx = std::abs(u - cx) - hw + round, dy = std::abs(v - cy) - hh + round;
    return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - round;
}
// A segment from a to b of half-thickness t.
float Segment(float u, float v, float ax, float ay, float bx, float by, float t) {
    const float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
    // Position of the nearest point along the segment. Clamping it to the two ends gives rounded
    // caps. The ends must differ, or this divides zero by zero.
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - dx * h, py - dy * h) - t;
}
// Inside a convex polygon given counter-clockwise: the largest distance to its edges' lines.
float Polygon(float u, float v, std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    float d = -1e9f;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [ax, ay] = p[i];
        const auto [bx, by] = p[(i + 1) % p.size()];
        const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        // The cross product over the edge's length is the signed distance to its line, positive on
        // the right of the edge. Counter-clockwise points have the inside on their left, so
        // listing them clockwise would turn the shape inside out.
        d = std::max(d, ((u - ax) * ey - (v - ay) * ex) / len);
    }
    return d;
}
float StarDistance(float u, float v, float size) {
    const float r = std::hypot(u, v);
    const float angle = std::atan2(v, u);
    const float sector = std::fmod(angle - kPi / 2 + kPi * 10.2f, 2 * kPi / 5) - kPi / 5;
    const float toPoint = 1 - std::abs(sector) / (kPi / 5);
    // Uses the same sectors as InStar, with a slightly shallower valley. The gap along the radius
    // is longer than the true distance to a slanted edge, so it is scaled down to keep the soft
    // edge reasonably narrow.
    return (r - size * (0.45f + 0.55f * toPoint * toPoint)) * 0.7f;
}

// Paints layers from the back: each layer is a distance and its colour.
struct Layers {
    Color out = Color::Clear();
    // Has no default and is a divisor in Add, so it must be set before the first layer.
    float pixel;  // one pixel in [-1, 1] units
    void Add(float distance, Color c) {
        // Turns the distance into coverage: 0.5 on the edge, 1 from half a pixel inside and 0 from
        // half a pixel outside.
        const float cover = std::clamp(0.5f - distance / pixel, 0.f, 1.f) * c.a;
        if (cover <= 0) return;
        // Blends the new layer over what is there. Colours are stored without their alpha
        // multiplied in, hence the division by a. White at half cover over opaque black gives mid
        // grey with an alpha of 1.
        const float a = cover + out.a * (1 - cover);
        if (a <= 0) return;
        out = {(c.r * cover + out.r * out.a * (1 - cover)) / a, (c.g * cover + out.g * out.a * (1 - cover)) / a,
               (c.b * cover + out.b * out.a * (1 - cover)) / a, a};
    }
};

const Color kIconGold{1, 0.8f, 0.18f, 1};
const Color kIconOutline{0.32f, 0.18f, 0.05f, 1};
const Color kIconWhite{0.97f, 0.97f, 1, 1};
const Color kIconDark{0.1f, 0.1f, 0.16f, 1};

// Runs once per pixel. Later layers cover earlier ones, so the order of the Add calls is part of
// each drawing.
void PaintHudIcon(const std::string& name, Layers& l, float u, float v) {
    if (name == "star_full") {
        // A larger star under a smaller one leaves a rim of 0.14 at the points. Other icons make
        // their outlines the same way.
        l.Add(StarDistance(u, v, 1.0f), kIconOutline);
        l.Add(StarDistance(u, v, 0.86f), kIconGold);
        // The second term is negative only above v = 0.05, so max cuts the star down to its upper
        // part.
        l.Add(std::max(StarDistance(u, v, 0.86f), -(v - 0.05f)), Color{1, 0.93f, 0.55f, 0.9f});  // the lit top
    } else if (name == "star_empty") {
        l.Add(StarDistance(u, v, 1.0f), Color{0.08f, 0.08f, 0.14f, 0.9f});
        l.Add(StarDistance(u, v, 0.82f), Color{0.3f, 0.32f, 0.42f, 1});
    } else if (name == "target") {
        const Color red{0.92f, 0.22f, 0.2f, 1};
        l.Add(Circle(u, v, 0, 0, 0.98f), kIconWhite);
        l.Add(Circle(u, v, 0, 0, 0.82f), red);
        l.Add(Circle(u, v, 0, 0, 0.6f), kIconWhite);
        l.Add(Circle(u, v, 0, 0, 0.42f), red);
        l.Add(Circle(u, v, 0, 0, 0.2f), kIconWhite);
    } else if (name == "clock") {
        l.Add(Circle(u, v, 0, 0, 0.98f), Color{0.25f, 0.7f, 1, 1});
        l.Add(Circle(u, v, 0, 0, 0.8f), kIconWhite);
        for (int k = 0; k < 12; ++k) {
            // One tick every 30 degrees, with thicker ones at the four quarters.
            const float a = static_cast<float>(k) * kPi / 6;
            l.Add(Segment(u, v, std::cos(a) * 0.62f, std::sin(a) * 0.62f, std::cos(a) * 0.72f, std::sin(a) * 0.72f,
                          k % 3 == 0 ? 0.05f : 0.025f),
                  kIconDark);
        }
        l.Add(Segment(u, v, 0, 0, 0, 0.55f, 0.07f), kIconDark);     // minutes
        l.Add(Segment(u, v, 0, 0, 0.36f, -0.12f, 0.08f), kIconDark);  // hours
        l.Add(Circle(u, v, 0, 0, 0.1f), Color{0.92f, 0.22f, 0.2f, 1});
    } else if (name == "pause") {
        l.Add(Box(u, v, -0.32f, 0, 0.18f, 0.7f, 0.08f), kIconWhite);
        l.Add(Box(u, v, 0.32f, 0, 0.18f, 0.7f, 0.08f), kIconWhite);
    } else if (name == "dragonfly") {
        const Color wing{0.7f, 0.95f, 1, 0.85f};
        // Scaling the axes turns the circle into an ellipse with half-axes of about 0.69 and 0.3.
        // The factor 0.7 brings the value back near real units, so the edge stays soft but thin.
        l.Add(std::hypot((u + 0.42f) / 1.6f, (v - 0.3f) / 0.7f) * 0.7f - 0.3f, wing);
        l.Add(std::hypot((u - 0.42f) / 1.6f, (v - 0.3f) / 0.7f) * 0.7f - 0.3f, wing);
        l.Add(std::hypot((u + 0.36f) / 1.6f, (v + 0.05f) / 0.7f) * 0.7f - 0.24f, wing);
        l.Add(std::hypot((u - 0.36f) / 1.6f, (v + 0.05f) / 0.7f) * 0.7f - 0.24f, wing);
        l.Add(Segment(u, v, 0, 0.45f, 0, -0.9f, 0.1f), Color{0.2f, 0.6f, 0.3f, 1});
        l.Add(Circle(u, v, 0, 0.55f, 0.18f), Color{0.2f, 0.7f, 0.35f, 1});
    } else if (name == "boss") {
        l.Add(Circle(u, v, 0, -0.05f, 0.9f), Color{0.5f, 0.2f, 0.6f, 1});
        l.Add(Polygon(u, v, {{-0.8f, 0.3f}, {-0.45f, 0.5f}, {-0.75f, 0.98f}}), Color{0.5f, 0.2f, 0.6f, 1});
        l.Add(Polygon(u, v, {{0.45f, 0.5f}, {0.8f, 0.3f}, {0.75f, 0.98f}}), Color{0.5f, 0.2f, 0.6f, 1});
        l.Add(Circle(u, v, -0.32f, 0.1f, 0.18f), Color{1, 0.9f, 0.2f, 1});
        l.Add(Circle(u, v, 0.32f, 0.1f, 0.18f), Color{1, 0.9f, 0.2f, 1});
        l.Add(Box(u, v, 0, -0.42f, 0.42f, 0.1f, 0.05f), kIconDark);
    } else if (name == "lock") {
        const Color metal{0.85f, 0.82f, 0.7f, 1};
        // The absolute value turns the circle into a ring 0.24 thick, and max keeps the half above
        // v = 0.2. The two segments below continue it down into the body, which is painted later
        // and hides their ends.
        l.Add(std::max(std::abs(Circle(u, v, 0, 0.2f, 0.45f)) - 0.12f, -(v - 0.2f)), metal);  // the shackle
        l.Add(Segment(u, v, -0.45f, 0.2f, -0.45f, -0.1f, 0.12f), metal);
        l.Add(Segment(u, v, 0.45f, 0.2f, 0.45f, -0.1f, 0.12f), metal);
        l.Add(Box(u, v, 0, -0.4f, 0.75f, 0.52f, 0.12f), kIconGold);
        l.Add(Circle(u, v, 0, -0.3f, 0.13f), kIconOutline);
        l.Add(Box(u, v, 0, -0.52f, 0.05f, 0.16f), kIconOutline);
    } else if (name == "bolt" || name == "storm") {
        const bool storm = name == "storm";
        const Color glow = storm ? Color{0.25f, 0.8f, 1, 1} : Color{0.5f, 0.95f, 0.25f, 1};
        l.Add(Circle(u, v, 0, 0, 0.98f), Color{glow.r * 0.35f, glow.g * 0.35f, glow.b * 0.35f, 1});
        if (storm) {  // a cloud over the bolt
            const Color cloud{0.9f, 0.94f, 1, 1};
            for (auto [cx, cy, r] : {std::tuple{-0.35f, 0.3f, 0.3f}, std::tuple{0.05f, 0.45f, 0.38f},
                                     std::tuple{0.42f, 0.28f, 0.28f}})
                l.Add(Circle(u, v, cx, cy, r), cloud);
            l.Add(Box(u, v, 0.03f, 0.16f, 0.65f, 0.14f, 0.12f), cloud);
        }
        // With the cloud present the bolt starts much lower, near the cloud's bottom edge.
        const float top = storm ? 0.05f : 0.75f;
        // The zigzag in two convex halves.
        l.Add(Polygon(u, v, {{0.22f, top}, {-0.35f, -0.12f}, {0.05f, -0.12f}, {0.2f, top * 0.5f}}), Color{1, 0.92f, 0.2f, 1});
        l.Add(Polygon(u, v, {{-0.05f, 0.07f}, {-0.08f, -0.82f}, {0.42f, 0.07f}}), Color{1, 0.92f, 0.2f, 1});
    } else if (name == "bomb") {
        l.Add(Circle(u, v, -0.08f, -0.15f, 0.72f), kIconDark);
        l.Add(Circle(u, v, -0.3f, 0.1f, 0.2f), Color{0.45f, 0.45f, 0.55f, 0.8f});
        l.Add(Box(u, v, 0.35f, 0.52f, 0.14f, 0.14f, 0.03f), Color{0.45f, 0.45f, 0.5f, 1});
        l.Add(Segment(u, v, 0.4f, 0.62f, 0.62f, 0.82f, 0.05f), Color{0.75f, 0.6f, 0.4f, 1});
        // Multiplying the coordinates by 3.5 shrinks the star to a radius of about 0.26. Dividing
        // the distance by 3.5 restores its scale, otherwise the edge would be too sharp.
        l.Add(StarDistance((u - 0.72f) * 3.5f, (v - 0.88f) * 3.5f, 0.9f) / 3.5f, Color{1, 0.55f, 0.1f, 1});
        l.Add(Circle(u, v, 0.72f, 0.88f, 0.07f), Color{1, 0.95f, 0.5f, 1});
    } else if (name == "rainbow") {
        const float r = std::hypot(u, v);
        const float a = std::atan2(v, u);
        l.Add(r - 0.95f, Hue(a / (2 * kPi)));
        l.Add(r - 0.5f, kIconWhite);
        // Half a turn of offset gives the inner disc the hue opposite to the outer ring at the
        // same angle.
        l.Add(r - 0.38f, Hue(a / (2 * kPi) + 0.5f));
    } else if (name == "crown") {
        // Three spikes on a band, each a convex piece.
        auto crown = [&](float grow) {
            // The smallest distance joins the pieces into one shape, so the outline follows the
            // whole crown and not the inner borders of its parts. Subtracting grow widens the
            // shape.
            return std::min({Polygon(u, v, {{-0.95f, -0.1f}, {-0.25f, -0.1f}, {-0.85f, 0.55f}}),
                             Polygon(u, v, {{-0.45f, -0.1f}, {0.45f, -0.1f}, {0, 0.8f}}),
                             Polygon(u, v, {{0.25f, -0.1f}, {0.95f, -0.1f}, {0.85f, 0.55f}}),
                             Box(u, v, 0, -0.35f, 0.9f, 0.3f, 0.05f)}) -
                   grow;
        };
        l.Add(crown(0.08f), kIconOutline);
        l.Add(crown(0), kIconGold);
        l.Add(Box(u, v, 0, -0.35f, 0.7f, 0.08f, 0.03f), Color{1, 0.93f, 0.55f, 0.9f});
        for (float x : {-0.85f, 0.f, 0.85f})
            l.Add(Circle(u, v, x, x == 0 ? 0.8f : 0.55f, 0.12f), Color{0.95f, 0.25f, 0.3f, 1});
    } else if (name == "plus") {
        l.Add(std::min(Box(u, v, 0, 0, 0.85f, 0.22f, 0.08f), Box(u, v, 0, 0, 0.22f, 0.85f, 0.08f)), kIconWhite);
    } else if (name == "cross") {
        l.Add(std::min(Segment(u, v, -0.65f, -0.65f, 0.65f, 0.65f, 0.18f), Segment(u, v, -0.65f, 0.65f, 0.65f, -0.65f, 0.18f)),
              kIconWhite);
    } else if (name == "charm_clover" || name == "charm_gold_clover") {
        const bool gold = name == "charm_gold_clover";
        const Color leaf = gold ? kIconGold : Color{0.25f, 0.75f, 0.3f, 1};
        const Color rim = gold ? kIconOutline : Color{0.08f, 0.35f, 0.12f, 1};
        l.Add(Circle(u, v, 0, 0, 0.98f), Color{1, 1, 0.85f, 0.35f});  // the lucky glow
        l.Add(Segment(u, v, 0, 0, 0.25f, -0.8f, 0.08f), rim);
        // All four rims go down before any leaf, so that no rim cuts across a neighbouring leaf.
        for (auto [cx, cy] : {std::pair{0.f, 0.38f}, std::pair{0.38f, 0.f}, std::pair{0.f, -0.38f}, std::pair{-0.38f, 0.f}})
            l.Add(Circle(u, v, cx, cy, 0.36f), rim);
        for (auto [cx, cy] : {std::pair{0.f, 0.38f}, std::pair{0.38f, 0.f}, std::pair{0.f, -0.38f}, std::pair{-0.38f, 0.f}})
            l.Add(Circle(u, v, cx, cy, 0.28f), leaf);
        l.Add(Circle(u, v, 0, 0, 0.12f), Color{1, 1, 0.7f, 1});
    } else if (name == "charm_horseshoe") {
        const Color metal{0.98f, 0.78f, 0.2f, 1};
        l.Add(Circle(u, v, 0, 0, 0.98f), Color{1, 1, 0.85f, 0.35f});
        // A ring open at the top.
        const float gap = -std::max(std::abs(u) - 0.28f, 0.1f - v);
        l.Add(std::max(std::abs(Circle(u, v, 0, 0.05f, 0.58f)) - 0.2f, gap + 0.05f), kIconOutline);
        l.Add(std::max(std::abs(Circle(u, v, 0, 0.05f, 0.58f)) - 0.14f, gap), metal);
        for (int k = 0; k < 5; ++k) {
            // The angles are 198, 234, 270, 306 and 342 degrees, evenly spaced around the bottom.
            const float a = kPi * (0.1f + 0.2f * static_cast<float>(k)) + kPi;  // the nails, on the lower half
            l.Add(Circle(u, v, std::cos(a) * 0.58f, 0.05f + std::sin(a) * 0.58f, 0.05f), kIconOutline);
        }
    } else if (name == "charm_ladybug") {
        l.Add(Circle(u, v, 0, 0, 0.98f), Color{1, 1, 0.85f, 0.35f});
        l.Add(Circle(u, v, 0, 0.55f, 0.3f), kIconDark);
        l.Add(Circle(u, v, 0, -0.08f, 0.7f), kIconDark);
        l.Add(Circle(u, v, 0, -0.08f, 0.62f), Color{0.9f, 0.15f, 0.12f, 1});
        l.Add(Segment(u, v, 0, 0.5f, 0, -0.7f, 0.035f), kIconDark);
        for (auto [cx, cy] : {std::pair{-0.3f, 0.15f}, std::pair{0.3f, 0.15f}, std::pair{-0.35f, -0.3f},
                              std::pair{0.35f, -0.3f}, std::pair{0.f, -0.55f}})
            l.Add(Circle(u, v, cx, cy, 0.11f), kIconDark);
    } else if (name == "charm_easter") {
        // A painted egg with a ribbon.
        const float egg = std::hypot(u / 0.7f, (v + 0.05f) / (v > -0.05f ? 0.95f : 0.8f)) - 1;
        l.Add(egg * 0.7f, Color{0.45f, 0.2f, 0.5f, 1});
        l.Add(egg * 0.7f + 0.06f, Color{0.75f, 0.55f, 0.95f, 1});
        l.Add(std::max(egg * 0.7f + 0.06f, std::abs(v + 0.05f) - 0.12f), Color{1, 0.85f, 0.3f, 1});
        for (float cx : {-0.35f, 0.f, 0.35f}) l.Add(Circle(u, v, cx, 0.42f, 0.08f), Color{0.4f, 0.85f, 0.55f, 1});
        for (float cx : {-0.3f, 0.1f, 0.4f}) l.Add(Circle(u, v, cx, -0.45f, 0.08f), Color{1, 0.5f, 0.6f, 1});
    } else if (name == "gem") {
        // The shooter currency: a cut gem seen from the front.
        const Color deep{0.1f, 0.45f, 0.85f, 1};
        const Color light{0.45f, 0.85f, 1, 1};
        l.Add(Polygon(u, v, {{0, -0.9f}, {0.9f, 0.3f}, {0.5f, 0.75f}, {-0.5f, 0.75f}, {-0.9f, 0.3f}}), Color{0.05f, 0.15f, 0.4f, 1});
        l.Add(Polygon(u, v, {{0, -0.76f}, {0.78f, 0.3f}, {0.45f, 0.66f}, {-0.45f, 0.66f}, {-0.78f, 0.3f}}), deep);
        l.Add(Polygon(u, v, {{0, -0.76f}, {0.45f, 0.3f}, {-0.45f, 0.3f}}), light);
        l.Add(Polygon(u, v, {{-0.45f, 0.66f}, {-0.2f, 0.3f}, {0.2f, 0.3f}, {0.45f, 0.66f}}), Color{0.7f, 0.95f, 1, 1});
        l.Add(Circle(u, v, -0.35f, 0.5f, 0.07f), kIconWhite);
    } else {
        // An unknown name still gives a visible picture, a plain white disc.
        l.Add(Circle(u, v, 0, 0, 0.9f), kIconWhite);
    }
}

}  // namespace

SpritePtr MarbleArt::HudIcon(const std::string& name) {
    return Cached("hud_" + name, [&] {
        constexpr int size = 96;
        auto texture = Paint(size, "hud_" + name, [=](float u, float v, int, int) {
            Layers layers;
            // The range from -1 to 1 is 2 units wide, so one of the 96 pixels is about 0.021
            // units.
            layers.pixel = 2.f / size;
            PaintHudIcon(name, layers, u, v);
            return layers.out;
        });
        return WholeTexture(std::move(texture), kPixelsPerUnit);
    });
}

SpritePtr MarbleArt::HoleMouth(const std::string& name, Color rim) {
    return Cached(name, [&] {
        constexpr int size = 96;
        auto texture = Paint(size, name, [=](float u, float v, int px, int py) {
            const float r = std::sqrt(u * u + v * v);
            if (r >= 1) return Color::Clear();
            // The inner 62 percent is the dark opening, growing slightly lighter towards the rim.
            if (r < 0.62f) return Mix(Color{0.02f, 0.02f, 0.03f, 1}, Color{0.12f, 0.1f, 0.1f, 1}, r / 0.62f);
            // Noise in blocks of 4 by 4 pixels roughens the stone, and the second term darkens it
            // outwards. Together they reach at most about 0.58.
            Color stone = Mix(rim, Color::Black(), Noise(px / 4, py / 4) * 0.35f + (r - 0.62f) * 0.6f);
            stone.a = DiscAlpha(r, size);
            return stone;
        });
        return WholeTexture(std::move(texture), kPixelsPerUnit);
    });
}

std::shared_ptr<Texture2D> MarbleArt::PathBand() {
    // This texture is not a sprite and bypasses Cached, so it takes the lock itself. The lock also
    // hides the band from other callers until its pixels are filled in.
    std::lock_guard lock(CacheLock());
    auto& band = BandCache();
    if (band) return band;
    constexpr int length = 8, across = 32;
    band = Texture2D::Create(length, across, "PathBand");
    for (int y = 0; y < across; ++y) {
        // The first and last three of the 32 rows lie above 0.82 and form the dark borders: row 2
        // gives 0.844, row 3 gives 0.781.
        const float t = std::abs((y + 0.5f) / across * 2 - 1);  // 0 in the groove's middle, 1 at the edges
        Color c = t > 0.82f ? Color{0.22f, 0.14f, 0.08f, 1}
                            : Mix(Color{0.78f, 0.66f, 0.46f, 1}, Color{0.5f, 0.38f, 0.24f, 1}, t);
        // Each row has a single colour, so the band looks the same at any point along its length.
        for (int x = 0; x < length; ++x) band->SetPixel(x, y, Color32::From(c));
    }
    band->Apply();
    return band;
}

SpritePtr MarbleArt::Board(Color colour) {
    // The key is fixed, so the first colour asked for stays in use until ClearCache.
    return Cached("Board", [&] {
        constexpr int size = 64;
        auto texture = Paint(size, "Board", [=](float u, float v, int px, int py) {
            // Darkens towards the corners: the factor is 1 in the middle, about 0.83 at the middle
            // of a side and 0.65 in a corner.
            const float fade = 1 - 0.35f * std::min(1.f, (u * u + v * v) * 0.5f);
            const float grain = 0.94f + 0.06f * Noise(px, py);
            return Color{colour.r * fade * grain, colour.g * fade * grain, colour.b * fade * grain, 1};
        });
        // One unit across: the scene scales it to the board.
        return WholeTexture(std::move(texture), size);
    });
}

void MarbleArt::ClearCache() {
    // Drops only the cache's own references. The next request builds its picture again, with the
    // colours passed then.
    std::lock_guard lock(CacheLock());
    SpriteCache().clear();
    BandCache().reset();
}
