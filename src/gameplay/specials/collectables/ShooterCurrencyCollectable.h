#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "gameplay/specials/collectables/InGameCollectable.h"

class KBall;

// A gem on the board. The shot marble flies through it, boosters and powers sweep it up; either
// way it flies to the HUD counter and counts when it lands. Left alone it fades out and its
// share of the level's budget goes back to the spawner.
class ShooterCurrencyCollectable : public InGameCollectable {
public:
    static constexpr float MinDestroyDelay = 0.1f;
    static constexpr float MaxDestroyDelay = 0.5f;
    static constexpr float FlyInLerperDelay = 0.4f;
    static constexpr float FlyInLerperTime = 0.7f;
    static constexpr float CoyoteTimer = 0.1f;
    static constexpr const char* kExpireClip = "FlowerExpire";
    static constexpr const char* kCollideEffect = "Shooters/ShooterCurrencyCollide";
    static constexpr const char* kFlyIn = "Shooters/ShooterCurrencyFlyIn";

    std::string collideEffect = kCollideEffect;
    std::string currencyFlyIn = kFlyIn;
    engine::Handle<engine::Animator> animator;
    float _leftoverTimeOfLife = 0;

    void Start() override;

    void PlayerHitCollectable(KBall* shooterBall) override;
    void Collect(bool fromMagnet) override;
    void OnLevelPassed(const CustomEventSystem::LevelPassedMessage& msg) override;
    void DestroyAndTriggerCollect();
    engine::Routine StartExpire();

    bool destroyingInProgress() const { return _destroyingInProgress; }

    // The gem's look, its burst, its fly-in and the template the spawner places.
    static void RegisterTemplates();

private:
    // The effect at the gem, then the flight: what both ways of taking it share.
    void Take();
    engine::Routine RemoveAfter(float seconds);

    bool _destroyingInProgress = false;
    engine::RoutineHandle _expireCoroutine;
};

// The gem counter on the level HUD, the target of the gems' flight.
class ShooterCollectableHUD : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> flyInPos;
    engine::Handle<engine::Text> counterText;

    void Start() override;
    // Shows the level's count.
    void TriggerEnterEffect();
    engine::GameObject* GetFlyInPos() const { return flyInPos.get(); }

    // Builds the counter under the HUD's in-game root.
    static ShooterCollectableHUD* Build(engine::GameObject& inGame, engine::Vector2 topRight);
};
