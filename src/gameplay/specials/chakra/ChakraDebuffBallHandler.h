#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/specials/chakra/ChakraBallHandlerBase.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The wave fired from the shooter that clears a weakness off every marble of the board (ice
// or gum) and bursts a strip along the aim; its animation calls the steps in order. The defrost
// and degummy balls differ only in the weakness and their sounds.
class ChakraDebuffBallHandler : public ChakraBallHandlerBase {
public:
    std::string perBallDebuffParticleToSpawn;
    engine::Handle<engine::Animator> animator;
    std::string waveEffect;

    static constexpr const char* ExecuteState = "ExecuteFrozenPower";

    void Awake() override;
    void EndChakra() override;

    void ExecuteDebuffChakraPower();
    void StartDestroyAllDebuff();
    void StartDestroyInPath();
    void DestroyInPath();
    void DestroyAllDebuff();
    void Finished();

    size_t MarkerCount() const { return _perBallDebuffEffects.size(); }

protected:
    virtual bool HasDebuff(const KBall& ball) const = 0;
    virtual void RemoveDebuffAt(float x, float y) const = 0;
    virtual float ConfiguredWidth() const = 0;
    virtual void OnWaveStarted() {}

    std::vector<engine::Handle<engine::GameObject>> _perBallDebuffEffects;
    engine::Vector3 _positionOfShooter{};
    engine::Vector3 _positionOfShooterBall{};
    float _destroyingWidth = 2;
};
