/*
 * Paints eight round avatars pixel by pixel and keeps them for the whole run. All builds the list
 * on its first call; for each colour, Avatar gets a paler figure colour from Mix, paints a texture
 * through a function of the pixel's coordinates and wraps it in a sprite. A picture's index in the
 * list is its colour's place in the table and also the number in its texture's name, Avatar0 to
 * Avatar7.
 */
#include "social/network/PlaceholderAvatars.h"

#include <array>
#include <string>

#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"

namespace {

// Goes from a to b by t, which must lie in 0 to 1 for the cast back to a byte to hold. Fractions
// are cut off: 231 towards 255 at 0.65 is 246.6, stored as 246. The result is opaque whatever the
// alpha of a and b.
engine::Color32 Mix(engine::Color32 a, engine::Color32 b, float t) {
    auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

engine::SpritePtr Avatar(int index, engine::Color32 background) {
    const int size = PlaceholderAvatars::kSize;
    const engine::Color32 figure = Mix(background, {255, 255, 255, 255}, 0.65f);
    auto texture = engine::Texture2D::CreatePainted(
        size, size, "Avatar" + std::to_string(index), [=](int x, int y) -> engine::Color32 {
            // The half pixel measures from the pixel's centre, so the picture is symmetric: with
            // size 100, x runs from -49.5 to 49.5.
            const float cx = x + 0.5f - size / 2.0f;
            const float cy = y + 0.5f - size / 2.0f;  // y grows downwards
            const float r = size / 2.0f;
            if (cx * cx + cy * cy > r * r) return {0, 0, 0, 0};
            // Head: a disc above the middle; shoulders: the top of a large disc at the bottom.
            const float hx = cx, hy = cy + size * 0.1f;
            // With size 100 the head has radius 19 around cy = -10 and ends at cy = 9. The
            // shoulders have radius 36 around cy = 48 and begin at cy = 12, so a strip of
            // background about 3 pixels high stays between them as the neck line.
            const bool head = hx * hx + hy * hy < (size * 0.19f) * (size * 0.19f);
            const float sx = cx, sy = cy - size * 0.48f;
            const bool shoulders = sx * sx + sy * sy < (size * 0.36f) * (size * 0.36f);
            return head || shoulders ? figure : background;
        });
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)});
}

}  // namespace

const std::vector<engine::SpritePtr>& PlaceholderAvatars::All() {
    static const std::vector<engine::SpritePtr> avatars = [] {
        // The array's size is kCount: a colour too many does not compile, while one too few would
        // leave an all-zero entry.
        static constexpr std::array<engine::Color32, kCount> colours = {{{231, 111, 81, 255},
                                                                          {244, 162, 97, 255},
                                                                          {42, 157, 143, 255},
                                                                          {38, 70, 83, 255},
                                                                          {131, 56, 236, 255},
                                                                          {58, 134, 255, 255},
                                                                          {255, 0, 110, 255},
                                                                          {106, 153, 78, 255}}};
        std::vector<engine::SpritePtr> made;
        for (int i = 0; i < kCount; ++i) made.push_back(Avatar(i, colours[static_cast<size_t>(i)]));
        return made;
    }();
    return avatars;
}
