#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

// What a drawing reads besides its sprite: named colours and numbers ("_Color1", "_FillAmount").
// There are no shaders; a renderer that knows the names draws them in code. A renderer's own
// copy (SpriteRenderer::material) can change without touching the shared original.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    // A colour never set reads as clear.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }

    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    // A number never set reads as 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
