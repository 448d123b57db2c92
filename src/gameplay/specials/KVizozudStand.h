#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// One boss stand: its hit sparks and the bar of the health it has left.
class KVizozudStand : public engine::Component {
public:
    void Awake() override;

    void EmmitHitParticles(int particleIndex);
    // 1 full, 0 empty; the bar shrinks from its right end.
    void SetHealthFill(float fill);
    float healthFill() const { return fill_; }

    std::vector<engine::Handle<engine::ParticleSystem>> HitParticles;
    engine::GameObject* vizozudHPBar = nullptr;

private:
    float fill_ = 1;
};
