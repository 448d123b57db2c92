#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

// The bullet burst fired from the shooter: each bullet bursts or weakens the first marble it
// passes; the shooter keeps its marble.
class ChakraGunBallHandler : public ChakraBallHandlerBase {
public:
    std::string bullet;
    engine::Handle<engine::ParticleSystem> chargeUp;
    engine::Handle<engine::ParticleSystem> everyShot;
    engine::Handle<engine::GameObject> keepBallRotationRoot;

    void Awake() override;
    void AssignBall(KBall* ball) override;
    void EndChakra() override;

    void ExecuteDebuffChakraPower();
    engine::Routine MachineGunIt();
    void Finished();

    bool Used() const { return _used; }
    // The bullets' spread and pauses, drawn in the same order every run of a seed.
    static engine::Random& GunRandom();

private:
    engine::Routine ChargeSound();

    int32_t _bulletAmount = 30;
    float _minDelay = 0;
    float _maxDelay = 0.15f;
    float _maxSpreadAngle = 15;
    engine::Handle<engine::GameObject> _positionOfShooter;
    engine::Vector3 _positionOfShooterBall{};
    bool _used = false;
    engine::Animator* _shooterAnimator = nullptr;
};
