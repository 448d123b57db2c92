#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Color32.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/MonoSingleton.h"
#include "gameplay/KBallType.h"

class KCameraShaker;

// The level scene's library of marble pictures and effect templates: the look of every marble
// code, the power-up icons, clip lengths and the burst of a destroyed marble. Templates are
// named; an empty name plays nothing. `FillWithGeneratedArt` gives every picture its painted
// look and makes the burst emitters.
class KTextureResources : public MonoSingleton<KTextureResources> {
public:
    using SpritePtr = engine::SpritePtr;
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    // Entries of `fakeBallSprites`.
    enum FakeBall { Red = 0, Blue, Green, Yellow, Purple, Orange, Pearl, Other, FakeBallCount };

    // ---- Look-ups ---------------------------------------------------------------------------
    // The colour of the code's family for the colour codes and their reverse, slow, stop and
    // plus5 variants; a faint white for every other code (fireflies included).
    static engine::Color32 GetColorByBallType(KBallType code);
    // Index into `fakeBallSprites` of a code: its colour, Pearl for pearl_ball, else Other.
    static int FakeBallIndex(KBallType code);
    SpritePtr GetBallSpriteByBallType(KBallType code) const;
    SpritePtr GetShadowBall(KBallType code) const;
    static std::string GetBallNameFromIndex(KBallType code);
    TexturePtr GetTextureByBallType(const std::string& name) const;
    TexturePtr GetMaskTextureByBallType(KBallType code) const;
    SpritePtr GetPowerSpriteByType(const std::string& name) const;
    // Length of the first clip of the animator's controller with that name; 0 when none.
    static float AnimationClipLength(const engine::Animator* animator, const std::string& clipName);

    // The picture of a rolling marble of the code: its colour (variants keep their colour),
    // or the kind's own look for the special kinds.
    SpritePtr GetMarbleSprite(KBallType code) const;

    // ---- Effects ----------------------------------------------------------------------------
    // Plays the burst of a destroyed marble at the position (a routine on this object).
    void InstantiateExplosion(engine::Vector3 position, KBallType code);
    // Asks the chakra meter to fly charge particles from the position.
    static void SpawnChakraMagnetParticles(engine::Vector3 position);

    // A copy of the effect template under `parent` at `localPosition` (the scene root and a world
    // position without a parent). With `removeAfterParticles` it removes itself once its
    // particles have played (its longest emitter's duration plus the particles' lifetime).
    static engine::GameObject* SpawnEffect(const std::string& templateName, engine::GameObject* parent,
                                           engine::Vector3 localPosition, bool removeAfterParticles);

    // Paints every picture, texture and icon, and makes the three burst emitters (the normal
    // one in use) under this object.
    void FillWithGeneratedArt();

    // ---- Pictures ---------------------------------------------------------------------------
    TexturePtr redBallTexture, blueBallTexture, greenBallTexture, yellowBallTexture, purpleBallTexture,
        orangeBallTexture, skullBallTexture, pearlBallTexture, stoneBallTexture, lavaBallTexture,
        gemBallTexture, maskRegular;
    std::string ballTrail;
    std::array<SpritePtr, FakeBallCount> fakeBallSprites{};
    SpritePtr ballShadowOverBlue, ballShadowOverGreen, ballShadowOverOrange, ballShadowOverPurple,
        ballShadowOverRed, ballShadowOverYellow, ballShadowOverDefault;
    SpritePtr powerReverse, powerStop, powerSlow, powerPlus5;
    engine::Handle<KCameraShaker> cameraShaker;
    engine::Handle<engine::GameObject> BkgRoot;

    std::string fireBallAnimation, booster3BallTemplate, booster4BallTemplate, fireBallChakraAnimation,
        LightningBall, ballExplosionParticleCommon;
    engine::Handle<engine::ParticleSystem> mainBallBlowEmitterSystem;
    engine::Handle<engine::ParticleSystem> ballBlowEmitterSystem, booster3EmitterSystem,
        booster2EmitterSystem;
    std::string ChakraBlowExplosion;
    std::vector<SpritePtr> frozenBallSprites;
    SpritePtr gummyBallSprite;

    std::string colorBomb, flyingFirefly, fireflyBallGraphic, specialArenaItemGraphic,
        flyingSpecialArenaItemGraphic, flyingSnow, flyingGummy, gummyFX, gummBallExplosion,
        dragonFlyBallAddon, detachableFF, SkullBall, StoneBall, GemBall, GemBallHoleBlow,
        GemBallDetachableParticle, LavaBall, LavaBallHoleBlow, LavaBallDetachableParticle, FireworkBall,
        pearlBallColorFillFX, ScullExplodeFX, mineExplodeFX, mineGraphic, swapBallGraphic, IceShatterFX,
        pathTrails, HoleCharging, VizozudTemplate;

    std::vector<SpritePtr> flowerSprites;
    SpritePtr specialFlowerSprite, easterFlowerSprite;
    std::string flowerTemplate;

    SpritePtr snowBallHoleUp, snowBallHoleDown, pathHoleMouth1, pathHoleMouth2, pathHoleMouth3;

    // The burst sounds, chosen at random.
    std::vector<std::string> pops;

    // Sparks thrown by a burst besides its one flash particle.
    int sparksPerBurst = 8;

protected:
    void OnAwake() override;

private:
    // The level's current emitter throws one burst of the colour at the position.
    void EmitBurst(engine::ParticleSystem& emitter, engine::Vector3 position, engine::Color start);
    engine::ParticleSystem* MakeEmitter(const std::string& name, engine::Color sparkTint);
};
