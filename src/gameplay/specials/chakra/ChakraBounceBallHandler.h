#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"

struct ChakraShootHappenedMessage;
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The ricochet ball: it bounces off marbles, bursting a shrinking circle at each new one, for a
// fixed number of hits.
class ChakraBounceBallHandler : public ChakraBallHandlerBase {
public:
    std::string chakraExplosionTemplate;
    engine::Handle<engine::GameObject> keepBallRotationRoot;
    engine::Handle<engine::ParticleSystem> onFireParticle;
    engine::Handle<engine::ParticleSystem> beforeFireParticle;

    static constexpr float MinExplosionSize = 0.1f;
    static constexpr float MaxExplosionSize = 10;
    static constexpr float ExplosionParticleScaleModifier = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AssignBall(KBall* ball) override;

    // True when the touch was a new hit.
    bool WhenCollide(KBall* collidedBall, KBall* shooterBall);

    int32_t BounceTimes() const { return _bounceTimes; }
    float StartRange() const { return _startRange; }

    // The flight direction after bouncing off a marble `toHit` away, for a ball flying along
    // `right` (x and y only).
    static engine::Vector3 TurnAfterHit(engine::Vector3 toHit, engine::Vector3 right);

private:
    void OnChakraShootHappened(const ChakraShootHappenedMessage& message);
    engine::Routine ChargeSound();

    std::unordered_map<KBall*, bool> _alreadyCollidedWith;
    int32_t _bounceTimes = 5;
    float _startRange = 2;
    float _decreasePerHit = 0.3f;
};
