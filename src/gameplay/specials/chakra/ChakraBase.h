#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "gameplay/KBallType.h"

class KChakraNew;
class KBall;
namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

// The shooter's half of the chakra meter: the crystal inside the meter, the templates a charged
// chakra shows, and the kind of marble its chakra ball turns the shooter's marble into.
class ChakraBase : public engine::Component {
public:
    std::string inGameShooterGlowToSpawn;
    std::string inGameMagnetParticlesToSpawn;
    std::string inGameScreenShadowToSpawn;
    // The crystal sits on the HUD and particles draw in the world: the meter makes these
    // bubbles at its world point and hands them over as `chargingBubbles`.
    std::string chargingBubblesToSpawn;
    std::string chakraBallTemplate;
    bool isPassiveChakra = false;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> chakraChargeEffect;
    engine::Handle<engine::GameObject> centerOfChakra;
    engine::Handle<engine::Text> chakraCount;
    engine::Handle<engine::Animator> chakraCountAnimation;
    engine::Handle<KChakraNew> chakraSystem;

    // The crystal's look, which every power draws the same way; only the mask's rate differs.
    engine::Handle<engine::RectTransform> progressLevel;
    engine::Handle<engine::ParticleSystem> chargingBubbles;
    engine::Handle<engine::RectTransform> bubblesMask;

    static constexpr float BACKGROUND_HEIGHT = 120;
    static constexpr float BubblesSizeDeltaHackOffsetX = 122.7f;
    static constexpr float BubblesSizeDeltaHackOffsetY = 88;

    const std::string& InGameShooterGlowToSpawn() const { return inGameShooterGlowToSpawn; }
    const std::string& InGameMagnetParticlesToSpawn() const { return inGameMagnetParticlesToSpawn; }
    const std::string& InGameScreenShadowToSpawn() const { return inGameScreenShadowToSpawn; }
    engine::GameObject* CenterOfChakra() const;
    engine::Animator* Animator() const;
    bool IsPassiveChakra() const { return isPassiveChakra; }
    int32_t ChakraCount() const { return _chakraCount; }

    void Awake() override;

    virtual void EnableChakraChargedEffect(bool show);
    virtual void OnAnimChakraCharged() = 0;
    virtual void CreateChakraBall() = 0;
    virtual void PlayChargingBubblesAnim();
    virtual void UpdateBar(float currentProgress) = 0;
    virtual KBallType GetChakraBallType() const = 0;

    void Init(KChakraNew& system);
    void PlayChakraIdleAnim();
    void PlayFusionAnim();
    void PlayChargedAnim();
    void PlayExplosionAnim();
    void ShowChakraCounter();
    void FixForColorBombSoundLoop();

    // The animator states of the crystal.
    static constexpr const char* IdleState = "CharkaKristal_Idle";
    static constexpr const char* FusionState = "CharkaKristal_Fusion";
    static constexpr const char* ChargedState = "CharkaKristal_Charged";
    static constexpr const char* ExplosionState = "CharkaKristal_Explosion";

protected:
    // The level line and the bubbles' mask at `progress`, the mask growing `maskPerUnit` per unit.
    void DrawBar(float progress, float maskPerUnit);
    // Makes the chakra ball named `name` and flies it into the shooter; one of a name at a time.
    void MakeChakraBall(const std::string& name);

private:
    void Play(const char* state);
    engine::Routine PlayCounterAnimation();
    int32_t _chakraCount = 0;
};
