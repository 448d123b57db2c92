#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/KBallType.h"

class ChakraBase;
class KChakraScreenShadows;
namespace engine {
class GameObject;
class Image;
}  // namespace engine
struct ChakraShootHappenedMessage;
namespace CustomEventSystem {
struct ChakraFillUpMessage;
struct ChakraFillUpToMessage;
struct ChakraGiveChargeEffectMessage;
struct ChakraEndMessage;
struct ActivateChakraChampCounterMessage;
}  // namespace CustomEventSystem

// The special-shot meter of a level. Bursts fill it; full, the selected shooter's power makes a
// chakra ball that flies into the shooter. Its state is class-wide, so the rest of the level can
// ask whether a chakra ball waits there; it goes back to empty when the meter goes.
class KChakraNew : public engine::Component {
public:
    enum class ChakraState : int32_t {
        INCREASING = 0,
        NOMOVING = 1,
        DECREASINGTOZERO = 2,
        NOCHAKRA = 3,
        WAITINGFORSHOT = 4,
        PASSIVE = 5,
    };

    static constexpr int32_t INCREASE_STEPS_NO = 7;
    static constexpr float SPEED_OF_DECREASING_TO_ZERO = 0.03f;
    static constexpr float TimeToPutChakraBallInShooter = 0.45f;
    static constexpr float CHAKRA_BALL_Z_AXIS_OFFSET_HACK = -8;
    static constexpr float CHAKRA_SHOOTER_GLOW_AXIS_OFFSET_HACK = 0.129f;
    static constexpr float CHAKRA_BALL_Z_AXIS_OFFSET_HACK2_WTF = -3;

    engine::Handle<ChakraBase> currentChakra;
    float transition = 0;
    engine::Handle<engine::Image> chakraFillImage;
    engine::Handle<engine::GameObject> chakraPosition;
    bool _chakraChampActive = false;

    static inline ChakraState currentState = ChakraState::NOCHAKRA;
    static inline engine::Handle<KChakraNew> instance;
    // The level's meter, none outside a level with one.
    static KChakraNew* Current() { return instance.get(); }

    static bool IsChakraWaitingForShot() { return currentState == ChakraState::WAITINGFORSHOT; }
    static bool IsPassiveChakraCharged(ChakraBase*& current);
    static void ActionHappenedStatic(int32_t ballCount);

    void ActionHappened(int32_t ballCount);
    void FillItUp(float value, bool isInitialFill);
    engine::Routine RefillChakra(float fillAmount);
    engine::Routine PutChakraIntoShooter(engine::Handle<engine::GameObject> chakraBall);
    void AddScreenShadowEffect();
    void PlayChargingBubbles();
    engine::Vector3 GetChakraPosition() const;
    engine::Routine ShowTutorial();

    float CurrentProgress() const { return _currentProgress; }
    float IncreaseByAction() const { return _increaseByAction; }
    bool IsLastChakraEnded() const { return _isLastChakraEnded; }
    KBallType LastBallType() const { return _lastBallType; }
    engine::GameObject* ChakraShooterGlow() const;

    // The meter on the HUD's chakra place (an object of its own without a HUD), with the
    // selected shooter's power.
    static KChakraNew* Create();
    static constexpr const char* ObjectName = "ChakraMeter";

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFillUp(const CustomEventSystem::ChakraFillUpMessage& message);
    void OnFillItUp(const CustomEventSystem::ChakraFillUpToMessage& message);
    void OnChakraShootHappened(const ChakraShootHappenedMessage& message);
    void OnGiveChakraChargeEffect(const CustomEventSystem::ChakraGiveChargeEffectMessage& message);
    void OnChakraEnded(const CustomEventSystem::ChakraEndMessage& message);
    void OnChakraChampActive(const CustomEventSystem::ActivateChakraChampCounterMessage& message);

    // A fill of `amount` in seven equal steps, replacing what an earlier fill still had to add.
    void StartFill(float amount);
    void Charge();
    void Redraw();
    bool Refuses() const;
    void FollowAnchor();

    float _currentProgress = 0;
    bool _shootHappened = false;
    float _increaseByAction = 0;
    float _increaseByUpdate = 0;
    float _pointsToIncrease = 0;
    bool _isLastChakraEnded = true;
    engine::Handle<engine::GameObject> _chakraShooterGlow;
    engine::Handle<KChakraScreenShadows> _chakraScreenShadow;
    KBallType _lastBallType = KBallType::any;
    // Where the meter is in the world, for what flies to or from it.
    engine::Handle<engine::GameObject> worldPoint_;
    // Steps of the current fill still to add; the last one ends the fill.
    int32_t stepsLeft_ = 0;
};
