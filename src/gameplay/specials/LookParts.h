#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// The pieces the effect templates drawn in code are made of: pictures and particle sprays.
namespace LookParts {

// A picture on the object itself.
engine::SpriteRenderer* Picture(engine::GameObject& object, engine::SpritePtr sprite,
                                const std::string& layer, int order,
                                engine::Color colour = engine::Color::White());
// A child object carrying a picture, scaled evenly.
engine::SpriteRenderer* ChildPicture(engine::GameObject& parent, const std::string& name,
                                     engine::SpritePtr sprite, const std::string& layer, int order,
                                     float scale, engine::Color colour = engine::Color::White());

// How a spray looks. `count` is the rate of a looping spray, else its one burst.
struct Spray {
    bool loop = false;
    int count = 10;
    float duration = 0.5f;
    engine::ParticleSystem::Range lifetime{0.3f, 0.6f};
    engine::ParticleSystem::Range speed{1, 2};
    engine::ParticleSystem::Range size{0.05f, 0.1f};
    engine::Color colour = engine::Color::White();
    engine::Color endColour{1, 1, 1, 0};
    float endSize = 1;
    // Stopped while set up and started again, so a burst at time 0 is due at once.
    bool restart = false;
};
// The spray on the object itself, on the effects layer.
engine::ParticleSystem* Particles(engine::GameObject& object, const Spray& spray);
// The spray on a new child.
engine::ParticleSystem* ChildParticles(engine::GameObject& parent, const std::string& name,
                                       const Spray& spray);

}  // namespace LookParts
