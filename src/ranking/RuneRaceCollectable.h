#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/specials/collectables/InGameCollectable.h"
#include "ranking/RuneRaceCollectableData.h"

// A minor rune on the board of a rune race level. The shot marble, a booster's sweep or the
// magnet takes it; left alone it withers after its time. Every way out is reported through
// RuneRace::OnCollectableDestroyed, except the burst of the runes left when the level is won.
class RuneRaceCollectable : public InGameCollectable {
public:
    static constexpr const char* kExpireClip = "FlowerExpire";
    static constexpr const char* kExitDoubleClip = "ExitDouble";
    static constexpr float kMagnetCollectRange = 1.1f;

    // The burst's template name (from the event skin).
    std::string collideEffect;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::SpriteRenderer> spriteRenderer, spriteMask;
    engine::Handle<engine::GameObject> doublePowerupLooks, timePowerupLooks, magnetLooks;
    float magnetSpeed = 1.5f;
    float currentSpeed = 0;
    RuneRaceCollectableData vizuvArOzudozCollectableData;
    float timeOfLife = 9;
    bool underMagnetEffect = false;
    bool isUnderDoubleEffect = false;
    bool destoyingInProgress = false;
    int32_t startScore = 0;

    void Start() override;
    void Init(int32_t spawnId, RuneRaceCrownType crownType, engine::Vector3 position);
    // The base's touch test, then the magnet's pull.
    void FixedUpdate() override;
    void PlayerHitCollectable(KBall* shooterBall) override;
    void Collect(bool fromMagnet) override;
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage& msg) override;
    void ApplyDoublePowerup(bool active);
    void ApplyMagnetPowerup(bool active);

    // The skin's burst of a minor kind; empty (and logged) for any other kind.
    static std::string GetCollideEffectTemplate(RuneRaceCrownType crownType);

private:
    engine::Routine Expire();
    engine::Routine BurstAfter(float seconds);
    engine::Routine ShakeAfter(float seconds, int32_t shake);
    void Burst();
    void Collecting();
    void ShowPointsLabel();

    engine::RoutineHandle expire_;
};
