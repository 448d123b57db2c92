/*
 * Converts colours between floats and bytes, and multiplies float colours channel by channel,
 * alpha included.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace engine {

// A colour as four bytes, the form pixels and vertices use.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(Color c) {
        // Clamping comes first because a value outside 0..1 would wrap in the byte cast; 0.5
        // scales to 127.5 and rounds to 128.
        auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
        return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

inline constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

}  // namespace engine
