#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/MeshModifier.h"

// A colour over 0..1 through keys (time, colour), linear between them and held beyond the ends.
struct ColorGradient {
    struct Key {
        float time = 0;
        engine::Color color;
    };
    std::vector<Key> keys{{0, engine::Color::Black()}, {1, engine::Color::White()}};

    engine::Color Evaluate(float t) const;
};

// Recolours its text along x or y with a gradient, each time the text's mesh is built.
class KTextGradient : public engine::Component, public engine::IMeshModifier {
public:
    enum class Type : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Blend : int32_t { Override = 0, Add = 1, Multiply = 2 };

    Type GradientType() const { return _gradientType; }
    void GradientType(Type t) { _gradientType = t; }
    Blend BlendMode() const { return _blendMode; }
    void BlendMode(Blend b) { _blendMode = b; }
    float Offset() const { return _offset; }
    void Offset(float o) { _offset = o; }
    const ColorGradient& EffectGradient() const { return _effectGradient; }
    void EffectGradient(ColorGradient g) { _effectGradient = std::move(g); }

    // Vertices sharing one coordinate all take the gradient's colour at the start (less the
    // offset).
    void ModifyMesh(std::vector<engine::UIVertex>& vertices) override;

private:
    Type _gradientType = Type::Horizontal;
    Blend _blendMode = Blend::Multiply;
    float _offset = 0;
    ColorGradient _effectGradient;
};
