#pragma once

namespace engine {
class Scene;
}

// The first scene, "SceneLoadGame", shows this demo of the presentation layer until the game's
// start-up sequence fills the scene: a title and a button on a canvas over a few marbles.
void BuildSceneLoadGameDemo(engine::Scene& scene);
