#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

// A simple emitter: particles leave the object's position at a rate and in bursts, fly with a
// start speed in a direction within an arc, fall with gravity, and change colour and size over
// their life. Random draws come from its own seeded generator, so a run replays exactly.
class ParticleSystem : public Renderer2D {
public:
    struct Burst {
        float time = 0;
        int count = 0;
    };
    // A value drawn between min and max for each particle.
    struct Range {
        float min = 1, max = 1;
    };

    // Main settings.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    bool simulateInWorldSpace = true;
    int maxParticles = 1000;
    Range startLifetime{1, 1};
    Range startSpeed{2, 2};
    Range startSize{0.1f, 0.1f};
    // With startSize3D each particle draws its width, height and depth from the three ranges
    // instead of one size from startSize; depth is kept for effects that read it.
    bool startSize3D = false;
    Range startSizeX{0.1f, 0.1f}, startSizeY{0.1f, 0.1f}, startSizeZ{0.1f, 0.1f};
    Color startColor = Color::White();
    Vector2 gravity{0, 0};
    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    // Shape: emitted inside a circle of this radius, flying within `arcDegrees` around
    // `directionDegrees` (0 is +x, 90 is +y).
    float shapeRadius = 0;
    float arcDegrees = 360;
    float directionDegrees = 90;
    // Over the life of a particle: colour multiplies from start to end, size from 1 to endSize.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    float sizeOverLifetimeEnd = 1;
    // Picture of a particle (a disc when none).
    SpritePtr sprite;

    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 0x9E3779B9u; }

    void Play();
    // Stops emitting; `clear` also removes the living particles.
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Time within the current cycle.
    float time() const { return time_; }

    // Advances by `dt` seconds; Update calls it with the frame time.
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context, const Affine2& worldToDevice) override;

    // One living particle, to read and write one by one (a bolt places each of its points).
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0, lifetime = 1, size = 0.1f;
        // Per axis, multiplying `size`: (1, 1, 1) unless the system draws sizes per axis.
        Vector3 size3D{1, 1, 1};
        // Multiplies the system's colours for this particle alone.
        Color color = Color::White();
    };
    // Copies the living particles into `out`; returns their count.
    int GetParticles(std::vector<Particle>& out) const {
        out = particles_;
        return particleCount();
    }
    // Replaces the living particles (at most maxParticles of them).
    void SetParticles(const std::vector<Particle>& particles);

    // Particles live in world space or move with the object: a particle's point in the world,
    // and a world vector turned into the space of the particles' velocities.
    Vector2 ToWorld(Vector2 simulationPoint) const;
    Vector2 VectorToSimulationSpace(Vector2 worldVector) const;

    // A trigger collider: a particle that comes within `radius` of the object's position ends
    // there, and `onEnter` hears of each one. An empty handle removes the trigger.
    void SetTrigger(Handle<GameObject> collider, float radius, std::function<void()> onEnter);

private:
    float Random01();
    float Pick(Range r) { return Mathf::LerpUnclamped(r.min, r.max, Random01()); }
    void Spawn();

    void CheckTrigger();

    std::vector<Particle> particles_;
    Handle<GameObject> trigger_;
    float triggerRadius_ = 0;
    std::function<void()> onTriggerEnter_;
    bool playing_ = false, emitting_ = false, paused_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
