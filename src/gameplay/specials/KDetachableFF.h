#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/specials/KDetachableBall.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class KBall;

// A flyer from the hole: it chases its marble and, on touching it, bursts it (gem) or melts one
// layer of its ice (lava). A marble that is gone by then leaves it nothing to do.
class KDetachableFF : public engine::Component {
public:
    static constexpr float R = 0.32f;
    static constexpr float r = 0.1f;
    static constexpr float R_plus_r = 0.42f;
    static constexpr float fixedUpdateCorrection = 3;
    static constexpr float StepLength = 0.15f;

    void Start() override;
    void FixedUpdate() override;

    engine::Handle<KBall> FlyToBall;
    KDetachableBall::ApplyableAction applyableAction = KDetachableBall::ApplyableAction::GemDestroy;
    engine::Vector2 speedrange{0.25f, 0.45f};
    float speedMulitpiler = 1;
    engine::GameObject* gemBallTip = nullptr;
    engine::Handle<engine::ParticleSystem> gemBallTRailParticles;
    bool flying() const { return moveFF_; }

private:
    void Hit(KBall& target);
    engine::Routine RemoveAfter(float seconds);

    bool moveFF_ = false;
};
