#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ParticleSystem.h"

// Shapes the confetti effect of the particle system on the same object: a wide emission circle
// and pieces of a different size on each axis.
class ConfettiController : public engine::Component {
public:
    static constexpr float EmissionRadius = 3;
    static constexpr float MinStartSize = 0.3f;
    static constexpr float MaxStartSize = 1.3f;

    engine::Handle<engine::ParticleSystem> confetti;

    void Awake() override;
};
