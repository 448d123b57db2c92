/*
 * Keeps a list of living particles that Update ages, moves and removes, and that Draw turns into
 * one quad each. Simulate works in a fixed order: move, drop the expired, test the trigger, then
 * emit, so new particles first move on the next step. playing_ outlasts emitting_ until the last
 * particle is gone, while paused_ freezes both without losing the time. Positions and velocities
 * are in world space or the object's space, as simulateInWorldSpace says, and both spawning and
 * drawing must agree on it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TransformMath.h"

namespace engine {

float ParticleSystem::Random01() {
    // xorshift32: the same sequence on every machine.
    rng_ ^= rng_ << 13;
    // The state must not be 0, since these shifts would then yield 0 forever; SetRandomSeed
    // replaces a zero seed for that reason.
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (paused_) {
        paused_ = false;
        return;
    }
    // Calling Play on a system that is already emitting leaves its cycle time and carried fraction
    // alone.
    if (!playing_ || !emitting_) {
        time_ = 0;
        rateCarry_ = 0;
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) particles_.clear();
    // Particles still alive keep the system playing; Simulate ends it once they have gone.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit a request is dropped, not queued. The draws below must keep their number and
    // order, or the same seed gives a different run.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // A direction of 90 with an arc of 60 and a draw of 0.25 gives 75 degrees.
    float angle = (directionDegrees + (Random01() - 0.5f) * arcDegrees) * Mathf::Deg2Rad;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads particles evenly over the circle's area; without it they would crowd
    // at the centre.
    Vector2 offset = dir * (shapeRadius * std::sqrt(Random01()));
    if (simulateInWorldSpace) {
        Affine2 m = LocalToWorld(transform());
        p.position = m.Apply(offset);
        // Normalizing keeps the object's scale out of the speed, while its rotation still turns
        // the direction.
        p.velocity = m.ApplyVector(dir).Normalized() * Pick(startSpeed);
    } else {
        p.position = offset;
        p.velocity = dir * Pick(startSpeed);
    }
    // The lower bound keeps the division by lifetime in Draw defined.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    if (startSize3D) {
        // Draw multiplies size by size3D, so 1 lets the three drawn sizes stand as they are.
        p.size = 1;
        const float x = Pick(startSizeX), y = Pick(startSizeY);
        p.size3D = {x, y, Pick(startSizeZ)};
    } else {
        p.size = Pick(startSize);
    }
    particles_.push_back(p);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    const size_t keep = std::min(particles.size(), static_cast<size_t>(std::max(0, maxParticles)));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(keep));
}

Vector2 ParticleSystem::ToWorld(Vector2 simulationPoint) const {
    return simulateInWorldSpace ? simulationPoint : LocalToWorld(transform()).Apply(simulationPoint);
}

Vector2 ParticleSystem::VectorToSimulationSpace(Vector2 worldVector) const {
    return simulateInWorldSpace ? worldVector : LocalToWorld(transform()).Inverse().ApplyVector(worldVector);
}

void ParticleSystem::SetTrigger(Handle<GameObject> collider, float radius, std::function<void()> onEnter) {
    trigger_ = collider;
    triggerRadius_ = radius;
    onTriggerEnter_ = std::move(onEnter);
}

void ParticleSystem::CheckTrigger() {
    const GameObject* collider = trigger_.get();
    if (!collider) return;
    const Vector3 c = collider->transform().position();
    const Vector2 centre{c.x, c.y};
    const float r2 = triggerRadius_ * triggerRadius_;
    const size_t before = particles_.size();
    std::erase_if(particles_, [&](const Particle& p) { return (ToWorld(p.position) - centre).SqrMagnitude() <= r2; });
    // Reported after the list is settled: a listener may read or replace the particles.
    const size_t arrived = before - particles_.size();
    // One call per particle removed, so three arrivals in one step make three calls.
    for (size_t i = 0; i < arrived && onTriggerEnter_; ++i) onTriggerEnter_();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on this step's movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go first, so one that ends by age in this step is not reported to the
    // trigger.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    CheckTrigger();

    if (emitting_) {
        float before = time_;
        float after = time_ + dt;
        // The window includes its start and excludes its end, so a burst on the border of two
        // consecutive steps fires in only one of them.
        for (const auto& b : bursts)
            if (b.time >= before && b.time < after) Emit(b.count);
        // Fractions carry over: at rate 10 and steps of 0.016 each adds 0.16, so the seventh
        // reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += rateOverTime * std::min(dt, std::max(0.f, duration - before));
        int whole = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(whole);
        Emit(whole);
        time_ = after;
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // The overshoot is kept: with a duration of 1, a time of 1.25 becomes 0.25.
                time_ = std::fmod(time_, duration);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(RenderContext& context, const Affine2& worldToDevice) {
    if (particles_.empty()) return;
    SpritePtr s = sprite ? sprite : Sprite::Disc();
    if (!s || !s->texture()) return;
    // World-space particles skip the object's transform, so moving the object leaves them behind.
    Affine2 m = simulateInWorldSpace ? worldToDevice : LocalToWorld(transform()).Then(worldToDevice);
    Rect uv = s->uv();
    // The corners below start at the lowest y and the uvs at yMax, because v runs against y.
    Vector2 uvs[4] = {{uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMin(), uv.yMin()}};
    for (const auto& p : particles_) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        // This is half the extent: size 0.4 shrinking to 0 is 0.4 * 0.5 * 0.5 = 0.1 at mid-life.
        const float size = p.size * Mathf::LerpUnclamped(1, sizeOverLifetimeEnd, t) * 0.5f;
        Color c = p.color * startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        const float w = size * p.size3D.x, h = size * p.size3D.y;
        Vector2 corners[4] = {m.Apply(p.position + Vector2{-w, -h}), m.Apply(p.position + Vector2{w, -h}),
                              m.Apply(p.position + Vector2{w, h}), m.Apply(p.position + Vector2{-w, h})};
        context.DrawQuad(s->texture().get(), corners, uvs, Color32::From(c));
    }
}

}  // namespace engine
