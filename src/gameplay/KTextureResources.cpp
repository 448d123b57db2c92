/*
 * Turns a marble code into its colour, pictures and names, and plays the bursts and effects that
 * go with marbles. A code is first reduced to a colour family; family 0 means it has none, and its
 * picture then comes from the table of special looks or the grey fallback. Most getters just hand
 * out members that FillWithGeneratedArt paints, while GetMarbleSprite asks MarbleArt on each call.
 * A burst runs from InstantiateExplosion through EmitBurst, which moves one shared emitter to the
 * marble and then notifies the chakra side. Spawned objects are removed by routines that hold
 * handles to them.
 */
#include "gameplay/KTextureResources.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraSpawnFlyInParticlesMessage.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBooster2BallExplosion.h"
#include "gameplay/specials/boosters/KBooster3BallExplosion.h"

using engine::Color;
using engine::Color32;
using engine::Vector3;
using Pattern = MarbleArt::Pattern;

namespace {

// The family (1 red .. 6 orange) of the colour codes and their power-up variants; 0 otherwise.
int ColourFamily(KBallType code) {
    const int32_t c = ToCode(code);
    // Splits the code into a last digit, the colour, and an offset, the variant. 143 gives digit 3
    // and offset 140, so green; 113 gives digit 3 but offset 110, which is not listed, so 0.
    const int32_t digit = c % 10;
    const int32_t offset = c - digit;
    if (c < 0 || digit < 1 || digit > 6) return 0;
    return offset == 0 || offset == 100 || offset == 120 || offset == 140 || offset == 180 ? digit : 0;
}

// Indexed by family, so the order must match kFamilyNames and the digits of the colour codes.
// Entry 0 is what GetColorByBallType returns for a code without a family, and it also tints the
// default shadow.
constexpr std::array<Color32, 7> kFamilyColours = {{
    {255, 255, 255, 143},  // none
    {255, 62, 62, 255},    // red
    {17, 135, 255, 255},   // blue
    {118, 234, 22, 255},   // green
    {255, 225, 32, 255},   // yellow
    {173, 45, 253, 255},   // purple
    {255, 153, 0, 255},    // orange
}};

// These words end up in sprite names and in the results of GetBallNameFromIndex. Entry 0 is empty,
// so code that can meet family 0 has to supply its own word, as the shadow painter does with
// "default".
constexpr const char* kFamilyNames[7] = {"", "red", "blue", "green", "yellow", "purple", "orange"};

// The look of each special kind: base colour, pattern, accent.
struct SpecialLook {
    // Serves both as the key LookOf compares and as the source of the sprite's name in PaintLook.
    KBallType code;
    Color32 base;
    Pattern pattern;
    Color32 accent;
};
// A special kind missing from this table is drawn with kOtherLook. The search stops at the first
// match, so a second row for the same code would have no effect.
constexpr SpecialLook kSpecialLooks[] = {
    {KBallType::rewind_ball, {200, 220, 255, 255}, Pattern::Arrow, {20, 60, 160, 255}},
    {KBallType::colorBomb_ball, {40, 40, 48, 255}, Pattern::Rainbow, {255, 255, 255, 255}},
    {KBallType::firefly_ball, {30, 50, 40, 255}, Pattern::Dot, {255, 240, 90, 255}},
    {KBallType::fire_ball, {255, 120, 20, 255}, Pattern::Star, {200, 20, 10, 255}},
    {KBallType::thunder_ball, {40, 70, 190, 255}, Pattern::Bolt, {255, 240, 60, 255}},
    {KBallType::light_ball, {250, 250, 235, 255}, Pattern::Star, {255, 200, 0, 255}},
    {KBallType::firechakra_ball, {190, 20, 20, 255}, Pattern::Swirl, {255, 170, 30, 255}},
    {KBallType::skull_ball, {225, 218, 195, 255}, Pattern::Skull, {25, 20, 20, 255}},
    {KBallType::pearl_ball, {240, 238, 245, 255}, Pattern::Pearl, {255, 255, 255, 255}},
    {KBallType::megakumbafire_ball, {210, 30, 10, 255}, Pattern::Star, {255, 230, 60, 255}},
    {KBallType::mine_ball, {55, 55, 60, 255}, Pattern::Spikes, {230, 30, 30, 255}},
    {KBallType::ball_colorChanger, {245, 245, 245, 255}, Pattern::Rainbow, {255, 255, 255, 255}},
    {KBallType::bounce_chakra, {0, 160, 150, 255}, Pattern::Swirl, {230, 255, 250, 255}},
    {KBallType::frozen_debuff_chakra, {150, 215, 255, 255}, Pattern::Swirl, {255, 255, 255, 255}},
    {KBallType::gummy_debuff_chakra, {255, 120, 190, 255}, Pattern::Swirl, {255, 235, 245, 255}},
    {KBallType::gun_chakra, {110, 110, 120, 255}, Pattern::Swirl, {255, 150, 40, 255}},
    {KBallType::ball_dragonFly, {60, 150, 110, 255}, Pattern::Wings, {170, 255, 240, 255}},
    {KBallType::ball_stone, {125, 120, 115, 255}, Pattern::Speckled, {190, 185, 175, 255}},
    {KBallType::ball_gem, {20, 200, 210, 255}, Pattern::Facets, {255, 255, 255, 255}},
    {KBallType::ball_lava, {70, 20, 12, 255}, Pattern::Cracks, {255, 140, 0, 255}},
    {KBallType::ball_firework, {120, 40, 170, 255}, Pattern::Stripes, {255, 220, 60, 255}},
};
// The code `any` marks this as the fallback: PaintLook tests for it and uses the one name
// "marble_other" for all kinds without a row.
constexpr SpecialLook kOtherLook{KBallType::any, {150, 150, 150, 255}, Pattern::Dot, {60, 60, 60, 255}};

// The reference points into a constant table or at kOtherLook, so it stays valid for the whole run
// and is never null.
const SpecialLook& LookOf(KBallType code) {
    for (const auto& look : kSpecialLooks)
        if (look.code == code) return look;
    return kOtherLook;
}

engine::SpritePtr PaintLook(const SpecialLook& look) {
    const std::string name = look.code == KBallType::any ? "marble_other" : "marble_" + ToString(look.code);
    return MarbleArt::Marble(name, look.base.ToColor(), look.pattern, look.accent.ToColor());
}

// Expects a family from 1 to 6. The index is not checked, and 0 would paint a faint white marble
// under the bare name "marble_".
engine::SpritePtr PaintFamily(int family) {
    return MarbleArt::Marble(std::string("marble_") + kFamilyNames[family], kFamilyColours[family].ToColor(),
                             Pattern::Plain, Color::White());
}

engine::Routine RemoveAfter(engine::Handle<engine::GameObject> effect, float seconds) {
    // The handle is held by value across the wait and resolved only afterwards, so an effect that
    // has been destroyed in the meantime is skipped.
    co_await engine::WaitForSeconds(seconds);
    if (auto* object = effect.get()) engine::GameObject::Destroy(object);
}

float ParticleDuration(const engine::GameObject& effect) {
    float longest = 0;
    for (auto* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, particles->duration + particles->startLifetime.max);
    return longest;
}

}  // namespace

void KTextureResources::OnAwake() {
    pops = {"BallPop1", "BallPop2"};
}

// ---- Look-ups -----------------------------------------------------------------------------

Color32 KTextureResources::GetColorByBallType(KBallType code) {
    // The family is between 0 and 6, so the index always falls within the seven entries.
    return kFamilyColours[static_cast<size_t>(ColourFamily(code))];
}

int KTextureResources::FakeBallIndex(KBallType code) {
    // Families count from 1 and the enum from 0: blue is family 2 and lands on index 1, Blue. The
    // first six enum entries must therefore keep the order of the families.
    if (int family = ColourFamily(code)) return family - 1;
    return code == KBallType::pearl_ball ? Pearl : Other;
}

engine::SpritePtr KTextureResources::GetBallSpriteByBallType(KBallType code) const {
    // Null until the array has been filled.
    return fakeBallSprites[static_cast<size_t>(FakeBallIndex(code))];
}

engine::SpritePtr KTextureResources::GetShadowBall(KBallType code) const {
    // Power-up variants share the shadow of their plain colour. Codes without a family, fireflies
    // and special kinds among them, take the default one.
    switch (ColourFamily(code)) {
        case 1:
            return ballShadowOverRed;
        case 2:
            return ballShadowOverBlue;
        case 3:
            return ballShadowOverGreen;
        case 4:
            return ballShadowOverYellow;
        case 5:
            return ballShadowOverPurple;
        case 6:
            return ballShadowOverOrange;
        default:
            return ballShadowOverDefault;
    }
}

std::string KTextureResources::GetBallNameFromIndex(KBallType code) {
    const int32_t c = ToCode(code);
    // Tests the plain codes directly instead of using ColourFamily, so a variant such as 103 does
    // not become "ball_green" but goes on to the switch.
    if (c >= 1 && c <= 6) return std::string("ball_") + kFamilyNames[c];
    switch (code) {
        case KBallType::skull_ball:
            return "skull_ball";
        case KBallType::pearl_ball:
            return "pearl_ball";
        case KBallType::ball_stone:
            return "stone_ball";
        case KBallType::ball_gem:
            return "gem_ball";
        case KBallType::ball_lava:
            return "lava_ball";
        default:
            // An empty string tells the caller that the code has no name here.
            return {};
    }
}

// Takes the names that GetBallNameFromIndex gives to the special kinds. The colour names, such as
// "ball_red", match nothing and return null.
KTextureResources::TexturePtr KTextureResources::GetTextureByBallType(const std::string& name) const {
    if (name == "skull_ball") return skullBallTexture;
    if (name == "pearl_ball") return pearlBallTexture;
    if (name == "stone_ball") return stoneBallTexture;
    if (name == "lava_ball") return lavaBallTexture;
    if (name == "gem_ball") return gemBallTexture;
    return nullptr;
}

KTextureResources::TexturePtr KTextureResources::GetMaskTextureByBallType(KBallType) const {
    return maskRegular;
}

engine::SpritePtr KTextureResources::GetPowerSpriteByType(const std::string& name) const {
    if (name == "reverse") return powerReverse;
    if (name == "slow") return powerSlow;
    if (name == "stop") return powerStop;
    if (name == "plus5") return powerPlus5;
    return nullptr;
}

float KTextureResources::AnimationClipLength(const engine::Animator* animator, const std::string& clipName) {
    return animator ? animator->GetClipLength(clipName) : 0.f;
}

engine::SpritePtr KTextureResources::GetMarbleSprite(KBallType code) const {
    // Fireflies keep the colour they carry; the firefly marks itself.
    const int32_t c = ToCode(code);
    // Codes 11 to 16 hold their colour as code minus 10, so 14 is family 4, yellow. ColourFamily
    // would answer 0 for them because offset 10 is not among its variants, and the marble would
    // lose its colour.
    const int family = c >= 11 && c <= 16 ? c - 10 : ColourFamily(code);
    if (family) return PaintFamily(family);
    return PaintLook(LookOf(code));
}

// ---- Effects ------------------------------------------------------------------------------

namespace {

// A marble burst at the position: a copy of its template, or its look built in place when the
// template is not registered. It removes itself after `seconds`.
template <class Burst>
Burst* SpawnBurst(const std::string& templateName, Vector3 position, float seconds) {
    // Asks whether the template exists before copying it, so a missing one leads to the built-in
    // look rather than a failed copy.
    engine::GameObject* object =
        engine::Templates::Has(templateName) ? engine::Templates::Instantiate(templateName) : nullptr;
    if (!object) {
        object = engine::GameObject::Create(templateName);
        Burst::BuildTemplate(*object);
    }
    object->transform().SetPosition(position);
    // The countdown begins at the spawn, not when the burst plays, so `seconds` must include any
    // delay the burst adds by itself.
    engine::Routines::Start(RemoveAfter(object->handle(), seconds));
    auto* burst = object->GetComponent<Burst>();
    // A template copy may come without the component. Adding it here means the result is never
    // null, which the callers rely on when they set its fields straight away.
    if (!burst) burst = object->AddComponent<Burst>();
    return burst;
}

}  // namespace

void KTextureResources::InstantiateExplosion(Vector3 position, KBallType code) {
    engine::ParticleSystem* emitter = mainBallBlowEmitterSystem.get();
    // Without a current emitter nothing happens at all: no burst object, no particles and no
    // message to the chakra side.
    if (!emitter) return;
    Color start = GetColorByBallType(code).ToColor();
    // The name of the emitter's object selects the burst. It has to equal a name given in
    // FillWithGeneratedArt; with another name the particles are still thrown, but no burst object
    // is spawned.
    const std::string& kind = emitter->gameObject().name();
    const float lifetime = emitter->startLifetime.max;
    if (kind == "BlowEmitterSystem") {
        const std::string& look = ballExplosionParticleCommon.empty()
                                      ? std::string(KBallExplosionCommon::TemplateName)
                                      : ballExplosionParticleCommon;
        // The time covers the longest possible delay, the flash's lifetime and a margin of 0.4 s.
        // With a generated emitter that is MaxDelay + 0.35 + 0.4, or 0.75 s beyond the delay.
        auto* burst = SpawnBurst<KBallExplosionCommon>(look, position,
                                                       KBallExplosionCommon::MaxDelay + lifetime + 0.4f);
        burst->pops = pops;
        // The emitter throws its particles when the burst starts, after its random delay.
        burst->onPlay = [self = handle<KTextureResources>(),
                         emitter = emitter->handle<engine::ParticleSystem>(), position, start] {
            // Both objects are looked up again when the burst fires, since either may have gone
            // during the delay. Position and colour were copied at the time of the request.
            if (KTextureResources* resources = self.get())
                if (engine::ParticleSystem* particles = emitter.get())
                    resources->EmitBurst(*particles, position, start);
        };
        // Leaves before the EmitBurst below, which would otherwise throw the particles a second
        // time, ahead of the delay.
        return;
    }
    if (kind == "Booster3EmitterSystem") {
        SpawnBurst<KBooster3BallExplosion>(KBooster3BallExplosion::TemplateName, position, lifetime)
            ->_ballType = code;
    } else if (kind == "Booster2EmitterSystem") {
        // This burst throws white particles whatever the marble; the marble's code still reaches
        // the burst object through `_ballType`.
        start = Color::White();
        SpawnBurst<KBooster2BallExplosion>(KBooster2BallExplosion::TemplateName, position, lifetime)
            ->_ballType = code;
    }
    EmitBurst(*emitter, position, start);
}

void KTextureResources::EmitBurst(engine::ParticleSystem& emitter, Vector3 position, Color start) {
    // Takes x and y from the marble but keeps the emitter's own z, so the depth set in MakeEmitter
    // holds for every burst.
    emitter.transform().SetPosition({position.x, position.y, emitter.transform().position().z});
    emitter.startColor = start;
    emitter.Emit(1);
    emitter.Play();
    for (auto* sparks : emitter.gameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // The search also returns the emitter itself. Without this test the flash would be emitted
        // again, `sparksPerBurst` times, instead of once.
        if (sparks == &emitter) continue;
        sparks->startColor = start;
        sparks->Emit(sparksPerBurst);
        sparks->Play();
    }
    // Sent once per burst and with the marble's own position, not the emitter's, whose z differs.
    // For a delayed burst it goes out when the particles do.
    SpawnChakraMagnetParticles(position);
}

void KTextureResources::SpawnChakraMagnetParticles(Vector3 position) {
    CustomEventSystem::Notifier::Instance().Notify(
        CustomEventSystem::ChakraSpawnFlyInParticlesMessage(position));
}

engine::GameObject* KTextureResources::SpawnEffect(const std::string& templateName,
                                                   engine::GameObject* parent, Vector3 localPosition,
                                                   bool removeAfterParticles) {
    // Null is a normal result, both for an effect that has no template set and for a copy that
    // could not be made, so callers must check it.
    if (templateName.empty()) return nullptr;
    engine::GameObject* effect = engine::Templates::Instantiate(templateName, parent);
    if (!effect) return nullptr;
    if (parent)
        effect->transform().SetLocalPosition(localPosition);
    else
        effect->transform().SetPosition(localPosition);
    // The length is measured once, at the spawn. Without the flag no removal is scheduled, and the
    // effect stays until something else destroys it.
    if (removeAfterParticles)
        engine::Routines::Start(RemoveAfter(effect->handle(), ParticleDuration(*effect)));
    return effect;
}

// ---- Generated art ------------------------------------------------------------------------

engine::ParticleSystem* KTextureResources::MakeEmitter(const std::string& name, Color sparkTint) {
    auto* object = engine::GameObject::Create(name, &gameObject());
    object->transform().SetLocalPosition({0, 0, -2});
    // The one flash particle: a disc of the marble's colour that swells and fades.
    auto* flash = object->AddComponent<engine::ParticleSystem>();
    // Neither system loops, plays on awake or has a rate over time, so the particles thrown are
    // exactly those EmitBurst asks for.
    flash->loop = false;
    flash->playOnAwake = false;
    flash->rateOverTime = 0;
    flash->duration = 0.35f;
    // The maximum is also read by InstantiateExplosion as the time a burst object stays, so
    // changing it changes when those objects are removed.
    flash->startLifetime = {0.35f, 0.35f};
    flash->startSpeed = {0, 0};
    flash->startSize = {0.7f, 0.7f};
    flash->sizeOverLifetimeEnd = 2.2f;
    flash->colorOverLifetimeEnd = Color{1, 1, 1, 0};
    flash->sprite = engine::Sprite::Ring(0.45f);
    flash->SetSortingLayerName("Effects");
    // Sparks thrown outwards.
    auto* sparkObject = engine::GameObject::Create("Sparks", object);
    auto* sparks = sparkObject->AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->playOnAwake = false;
    sparks->rateOverTime = 0;
    sparks->duration = 0.5f;
    sparks->startLifetime = {0.3f, 0.5f};
    sparks->startSpeed = {2.5f, 4.5f};
    sparks->startSize = {0.08f, 0.16f};
    sparks->shapeRadius = 0.2f;
    // The emitter's own tint goes here because EmitBurst overwrites `startColor` with the burst's
    // colour each time.
    sparks->colorOverLifetimeStart = sparkTint;
    sparks->colorOverLifetimeEnd = Color{1, 1, 1, 0};
    sparks->sizeOverLifetimeEnd = 0.3f;
    sparks->SetSortingLayerName("Effects");
    // Returns the flash, the parent of the sparks: EmitBurst is given this system and finds the
    // sparks among its children.
    return flash;
}

void KTextureResources::FillWithGeneratedArt() {
    // Family f goes to slot f - 1, the same mapping as FakeBallIndex. The two lines after the loop
    // fill the remaining slots, Pearl and Other.
    for (int family = 1; family <= 6; ++family)
        fakeBallSprites[static_cast<size_t>(family - 1)] =
            MarbleArt::Marble(std::string("fake_") + kFamilyNames[family], kFamilyColours[family].ToColor(),
                              Pattern::Plain, Color::White());
    fakeBallSprites[Pearl] = PaintLook(LookOf(KBallType::pearl_ball));
    fakeBallSprites[Other] = PaintLook(kOtherLook);

    redBallTexture = PaintFamily(1)->texture();
    blueBallTexture = PaintFamily(2)->texture();
    greenBallTexture = PaintFamily(3)->texture();
    yellowBallTexture = PaintFamily(4)->texture();
    purpleBallTexture = PaintFamily(5)->texture();
    orangeBallTexture = PaintFamily(6)->texture();
    skullBallTexture = GetMarbleSprite(KBallType::skull_ball)->texture();
    pearlBallTexture = GetMarbleSprite(KBallType::pearl_ball)->texture();
    stoneBallTexture = GetMarbleSprite(KBallType::ball_stone)->texture();
    lavaBallTexture = GetMarbleSprite(KBallType::ball_lava)->texture();
    gemBallTexture = GetMarbleSprite(KBallType::ball_gem)->texture();
    maskRegular =
        MarbleArt::Marble("mask_regular", Color::White(), Pattern::Plain, Color::White())->texture();

    // Family 0 takes the name "default" and the half-transparent white of entry 0.
    auto shadow = [](int family) {
        return MarbleArt::Shadow(std::string("shadow_") + (family ? kFamilyNames[family] : "default"),
                                 kFamilyColours[family].ToColor());
    };
    ballShadowOverRed = shadow(1);
    ballShadowOverBlue = shadow(2);
    ballShadowOverGreen = shadow(3);
    ballShadowOverYellow = shadow(4);
    ballShadowOverPurple = shadow(5);
    ballShadowOverOrange = shadow(6);
    ballShadowOverDefault = shadow(0);

    powerReverse = MarbleArt::Icon("reverse");
    powerStop = MarbleArt::Icon("stop");
    powerSlow = MarbleArt::Icon("slow");
    powerPlus5 = MarbleArt::Icon("plus5");

    // Emptied first so that a second call leaves four layers rather than eight. Layer n is stored
    // at index n - 1.
    frozenBallSprites.clear();
    for (int layer = 1; layer <= 4; ++layer)
        frozenBallSprites.push_back(MarbleArt::Marble(
            "ice_" + std::to_string(layer), Color{0.75f, 0.9f, 1.f, 1}, Pattern::Facets, Color::White()));
    gummyBallSprite = MarbleArt::Marble("gummy", Color{1.f, 0.45f, 0.75f, 1}, Pattern::Swirl, Color::White());

    pathHoleMouth1 = MarbleArt::HoleMouth("hole_stone", Color{0.55f, 0.5f, 0.45f, 1});
    pathHoleMouth2 = MarbleArt::HoleMouth("hole_ice", Color{0.7f, 0.88f, 1.f, 1});
    pathHoleMouth3 = MarbleArt::HoleMouth("hole_gummy", Color{1.f, 0.5f, 0.78f, 1});
    // Both snowball holes share the ice mouth's picture, so they must be assigned after it is
    // painted.
    snowBallHoleUp = pathHoleMouth2;
    snowBallHoleDown = pathHoleMouth2;

    // Unlike the pictures, an emitter is made only where its handle is empty. One that is already
    // assigned is kept, and calling this again does not pile up further children.
    if (!ballBlowEmitterSystem)
        ballBlowEmitterSystem =
            MakeEmitter("BlowEmitterSystem", Color::White())->handle<engine::ParticleSystem>();
    if (!booster3EmitterSystem)
        booster3EmitterSystem =
            MakeEmitter("Booster3EmitterSystem", Color{1, 0.6f, 0.2f, 1})->handle<engine::ParticleSystem>();
    if (!booster2EmitterSystem)
        booster2EmitterSystem =
            MakeEmitter("Booster2EmitterSystem", Color{0.7f, 0.9f, 1, 1})->handle<engine::ParticleSystem>();
    // Has to follow the creation of the normal emitter, which is the default. A booster emitter
    // chosen earlier stays in use.
    if (!mainBallBlowEmitterSystem) mainBallBlowEmitterSystem = ballBlowEmitterSystem;

    flowerSprites = {MarbleArt::HudIcon("charm_clover"), MarbleArt::HudIcon("charm_horseshoe"),
                     MarbleArt::HudIcon("charm_ladybug")};
    specialFlowerSprite = MarbleArt::HudIcon("charm_gold_clover");
    easterFlowerSprite = MarbleArt::HudIcon("charm_easter");
    // A template name set beforehand is kept.
    if (flowerTemplate.empty()) flowerTemplate = "Flower";
}
