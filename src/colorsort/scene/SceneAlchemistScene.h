#pragma once

#include "engine/GameObject.h"
#include "engine/Scene.h"

// The content of "SceneAlchemist" and of its three tower bottles, made in code.
class SceneAlchemistScene {
public:
    static constexpr const char* kBottleBase = "AlchemistBottleBase";
    static constexpr const char* kBottleMid = "AlchemistBottleMid";
    static constexpr const char* kBottleTop = "AlchemistBottleTop";
    static constexpr const char* kPicture = "Resources/Sprites/Alchemist/scene_picture";
    // How far above its anchor the next bottle stands, in the picture's units (its width is 1).
    static constexpr float kBaseDistanceTop = 0.42f;
    static constexpr float kMidDistanceTop = 0.42f;
    static constexpr float kTopDistanceTop = 0.4f;

    // Registers the scene and the templates (again is harmless).
    static void Register();
    // Everything the event shows: this scene, the puzzle's scene and the event's popups.
    static void RegisterEventContent();
    static void Build(engine::Scene& scene);
};
