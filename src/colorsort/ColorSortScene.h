#pragma once

#include "engine/Math.h"
#include "engine/Scene.h"

namespace ColorSort {

// The content of the scene "ColorSortGame" and of the bottle template, made in code.
class ColorSortScene {
public:
    static constexpr const char* kBottleTemplate = "ColorSortBottle";
    // Registers the scene and the bottle template (again is harmless).
    static void Register();
    static void Build(engine::Scene& scene);
    static void BuildBottle(engine::GameObject& root);
    // The tagged main camera both colour-sort scenes look through, with the raycaster their
    // bottles are tapped by.
    static void CreateCamera(const engine::Color& background);
};

}  // namespace ColorSort
