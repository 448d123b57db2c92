/*
 * Recolours mesh vertices in two passes. The first finds the smallest and largest coordinate along
 * the chosen axis; the second turns each vertex's place between them into 0..1, less the offset,
 * evaluates the gradient there and combines the result with the vertex's colour as the blend mode
 * says.
 */
#include "shell/ui/KTextGradient.h"

#include <algorithm>
#include <cmath>

// Keys must be in ascending order of time, since the search stops at the first key at or after t.
engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            // Between keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way.
            return engine::Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.f);
        }
    }
    return keys.back().color;
}

namespace {

// Clamped before the cast because Add can pass 1: 0.7 + 0.6 gives 255.
uint8_t ToChannel(float v) {
    // Nearest, halves to the even neighbour (the default rounding mode).
    return static_cast<uint8_t>(std::nearbyint(engine::Mathf::Clamp01(v) * 255.f));
}

}  // namespace

void KTextGradient::ModifyMesh(std::vector<engine::UIVertex>& vertices) {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    auto coordinate = [this](const engine::UIVertex& v) {
        return _gradientType == Type::Horizontal ? v.position.x : v.position.y;
    };
    float smallest = coordinate(vertices.front());
    float largest = smallest;
    for (const auto& v : vertices) {
        smallest = std::min(smallest, coordinate(v));
        largest = std::max(largest, coordinate(v));
    }
    float extent = largest - smallest;
    for (auto& v : vertices) {
        // A vertex at 0.75 with an offset of 0.25 reads the gradient at 0.5.
        float t = (extent > 0 ? (coordinate(v) - smallest) / extent : 0.f) - _offset;
        engine::Color g = _effectGradient.Evaluate(t);
        engine::Color c = v.color.ToColor();
        // Override keeps this value, so the gradient's alpha replaces the vertex's too.
        engine::Color out = g;
        if (_blendMode == Blend::Add) out = {c.r + g.r, c.g + g.g, c.b + g.b, c.a + g.a};
        if (_blendMode == Blend::Multiply) out = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        v.color = {ToChannel(out.r), ToChannel(out.g), ToChannel(out.b), ToChannel(out.a)};
    }
}
