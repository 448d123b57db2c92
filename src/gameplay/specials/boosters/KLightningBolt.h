#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/PerlinNoise.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

// A bolt from the storm's origin ("LightningBoltTarget") down to a struck marble, drawn as one
// particle per point: still at the origin, jittering more and more towards the marble.
class KLightningBolt : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    int zigs = 100;
    float speed = 1;
    float scale = 1;
    float randomX = 0, randomY = 1, randomAlpha = 0.5f;
    float oneOverZigs = 0.01f;
    float time = 0.6f;
    float startSize = 0.05f, endSize = 0.12f;
    std::unique_ptr<engine::PerlinNoise> noise;
    engine::Handle<engine::ParticleSystem> mainParticleSystem, sparks;

    void SetUpParticles();
    // Places every particle for the game time `t` (RenderBolt uses the clock).
    void RenderBoltAt(float t);
    void RenderBolt();
    engine::Routine DestroyBolt(float seconds);

    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<engine::ParticleSystem::Particle> points_;
};

// The line bolts of the colour change: jittering lines between the marble and the storm's
// origin, zero at both ends by their envelope; after 1.5 s the explosion in the new colour.
class KColorChangerBolt : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    bool tutorial = false;
    int Ziggz = 10;
    float OneOverZiggz = 0.1f;
    float Scale = 0.8f, Speed = 2;
    std::unique_ptr<engine::PerlinNoise> noise;
    std::vector<engine::Handle<engine::LineRenderer>> electricBolts;
    std::vector<float> randomX, randomY, randomZ;
    int _sum = 0;
    std::vector<int> sineArray;
    bool switchDirection = false;
    engine::Color startWithColor{0.8f, 0.9f, 1, 1}, endWithColor{1, 1, 1, 0.8f};
    // Carries the explosion's colour; the explosion itself is a copy of this template.
    engine::Handle<engine::ParticleSystem> colorExplosion;
    std::string colorExplosionTemplate = "ColorChangeExplosion";

    // The jitter envelope for `ziggz` points.
    static std::vector<int> Envelope(int ziggz);
    void RenderLineAt(int index, float t);
    void RenderLine(int index);
    engine::Routine DestroyMe();

    void OnEnable() override;
    void LateUpdate() override;
};

// Keeps the storm's origin at the top centre of the view, whichever way the camera is turned.
class KBoltOrigin : public engine::Component {
public:
    engine::Handle<engine::Camera> view;
    void LateUpdate() override;
};

class KTextureResources;

namespace BoosterEffects {
// The bolts', the flash's and the marble bursts' templates.
void RegisterTemplates();
// The looks drawn in code (RegisterTemplates registers them too), and their names in the
// level's texture resources.
void RegisterLooks();
void Assign(KTextureResources& resources);
}  // namespace BoosterEffects
