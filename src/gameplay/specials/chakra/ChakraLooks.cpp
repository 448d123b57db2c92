/*
 * Builds the objects of the shooters' powers in code and registers the builders under template
 * names. Register goes through a table with one row per shooter and makes two templates from each:
 * the crystal with its gauge, and the ball with its handler. It then registers the effects they
 * share. Powers and handlers hold only the names and instantiate them later, so Register has to
 * run before the first power is created.
 */
#include "gameplay/specials/chakra/ChakraLooks.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/MarbleArt.h"
#include "engine/Routine.h"
#include "gameplay/specials/chakra/ChakraBounceBallHandler.h"
#include "gameplay/specials/chakra/ChakraFrozenDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGummyDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGunBallHandler.h"
#include "gameplay/specials/chakra/ChakraGunBullet.h"
#include "gameplay/specials/chakra/KChakraBallHandlerl.h"
#include "gameplay/specials/chakra/ChakraBounce.h"
#include "gameplay/specials/chakra/ChakraDefault.h"
#include "gameplay/specials/chakra/ChakraFrozenDebuff.h"
#include "gameplay/specials/chakra/ChakraGummyDebuff.h"
#include "gameplay/specials/chakra/ChakraGun.h"
#include "gameplay/specials/chakra/ChakraMagnetParticles.h"
#include "gameplay/specials/chakra/KChakraScreenShadows.h"
#include "gameplay/specials/shooters/ShooterManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Each name is used twice, as the key in Register and as the string given to a power, handler or
// bullet, so both uses must go through the constant. The shadow's name also selects its animation
// controller.
constexpr const char* kGlow = "ChakraShooterGlow";
constexpr const char* kShadow = "ChakraScreenShadow";
constexpr const char* kSparks = "ChakraMagnetParticles";
constexpr const char* kBubbles = "ChakraChargingBubbles";
constexpr const char* kBlast = "ChakraBlowExplosion";
constexpr const char* kMarker = "ChakraDebuffMarker";
constexpr const char* kWave = "ChakraWave";
constexpr const char* kBullet = "ChakraGunBullet";
constexpr const char* kBulletHit = "ChakraGunBulletHit";

// What differs between the shooters. add returns the new power so that BuildPower can fill in the
// common fields; addHandler returns nothing, because each handler's own fields are set inside it.
struct PowerLook {
    const char* shooter;
    Color body;
    Color accent;
    std::function<ChakraBase*(GameObject&)> add;
    std::function<void(GameObject&)> addHandler;
};

// Used both to register the ball and to tell the power which template to spawn, which keeps the
// two names equal.
std::string BallTemplate(const std::string& shooter) { return "Shooters/" + shooter + "/ChakraBall"; }

// Places a picture relative to the middle of its parent. It is not a raycast target, so it does
// not take touches meant for what lies behind it.
engine::Image* Picture(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, Color color,
                       engine::SpritePtr sprite) {
    GameObject* o = engine::CreatePlaced(parent, name, {0.5f, 0.5f}, size, at);
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// The crystal: a gem over the gauge, its level line and the bubbles' mask rising with the fill.
void BuildPower(GameObject& root, const PowerLook& look) {
    // The size of 80 is halved by the scale below, so the crystal takes up 40 by 40 in its
    // parent's units. All offsets further down are in the unscaled units.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({80, 80});
    // The gauge's numbers are drawn for a crystal twice the size of the HUD's place.
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController("ChakraCrystal");
    ChakraBase* power = look.add(root);
    power->animator = animator->handle<engine::Animator>();
    power->chakraBallTemplate = BallTemplate(look.shooter);
    power->inGameShooterGlowToSpawn = kGlow;
    power->inGameScreenShadowToSpawn = kShadow;
    power->inGameMagnetParticlesToSpawn = kSparks;
    power->chargingBubblesToSpawn = kBubbles;
    // No shooter's power stays charged on its own: every one makes a ball.
    power->isPassiveChakra = false;

    // The mask starts with no height at the bottom of the 80-unit box, so an empty gauge shows no
    // bubbles.
    engine::Image* mask = Picture(&root, "BubblesMask", {ChakraBase::BubblesSizeDeltaHackOffsetX * 0.3f, 0},
                                  {0, -40}, {look.accent.r, look.accent.g, look.accent.b, 0.55f},
                                  engine::Sprite::RoundedBox(8));
    auto* maskRect = mask->gameObject().GetComponent<engine::RectTransform>();
    // With the pivot at the middle of the bottom edge, added height extends the mask upward only.
    maskRect->SetPivot({0.5f, 0});
    power->bubblesMask = maskRect->handle<engine::RectTransform>();
    engine::Image* line = Picture(&root, "ProgressLevel", {40, 3}, {0, 0}, Color::White(), engine::Sprite::Square());
    power->progressLevel = line->gameObject().GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();

    // Drawn with the same colors and pattern as the ball in BuildBall, under a different name, so
    // the crystal and the ball that leaves it look alike.
    Picture(&root, "Crystal", {46, 46}, {0, 46}, Color::White(),
            MarbleArt::Marble(std::string("chakra_") + look.shooter, look.body, MarbleArt::Pattern::Swirl, look.accent));
    engine::Image* charged = Picture(&root, "ChargeEffect", {64, 64}, {0, 46}, {1, 0.9f, 0.4f, 0.6f},
                                     engine::Sprite::Ring(0.25f));
    // Hidden at first; the power receives its handle to show it when needed.
    charged->gameObject().SetActive(false);
    power->chakraChargeEffect = charged->gameObject().handle();
    // Has the same offset as the crystal and the charge ring, 46 above the middle, so the three
    // have to be moved together.
    power->centerOfChakra = engine::CreatePlaced(&root, "CenterOfChakra", {0.5f, 0.5f}, {10, 10}, {0, 46})->handle();

    GameObject* count = engine::DefaultControls::CreateText(&root, "ChakraCount", "", 22, Color::White());
    engine::PlaceAt(count, {0.5f, 0.5f}, {60, 30}, {0, 82});
    power->chakraCount = count->GetComponent<engine::Text>()->handle<engine::Text>();
}

// The ball that flies from the meter and rides on the shooter's marble.
void BuildBall(GameObject& root, const PowerLook& look) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(MarbleArt::Marble(std::string("chakra_ball_") + look.shooter, look.body,
                                        MarbleArt::Pattern::Swirl, look.accent));
    // Shares the layer with the shooter's glow, which sets no order of its own.
    sprite->SetSortingLayerName("Shooter");
    sprite->SetSortingOrder(5);
    // The handler comes from the table, so this one builder serves all the shooters' balls.
    look.addHandler(root);
}

// Wraps the typed AddComponent in a function that returns the base pointer, so that different
// powers fit the same table column.
template <class Power>
ChakraBase* Add(GameObject& root) {
    return root.AddComponent<Power>();
}

template <class Handler>
void AddHandler(GameObject& root) {
    root.AddComponent<Handler>();
}

// The ricochet ball spawns its explosions by template name, so it needs one more setting than the
// plain AddHandler gives.
void AddBounce(GameObject& root) { root.AddComponent<ChakraBounceBallHandler>()->chakraExplosionTemplate = kBlast; }

// Handler must derive from ChakraDebuffBallHandler, whose fields are filled here. The animator is
// essential: the wave's steps are called by events of its animation. ExecuteState names both the
// controller loaded here and the state the handler plays.
template <class Handler>
void AddWave(GameObject& root) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->LoadController(ChakraDebuffBallHandler::ExecuteState);
    auto* handler = root.AddComponent<Handler>();
    handler->animator = animator->handle<engine::Animator>();
    handler->perBallDebuffParticleToSpawn = kMarker;
    handler->waveEffect = kWave;
}

void AddGun(GameObject& root) {
    auto* handler = root.AddComponent<ChakraGunBallHandler>();
    handler->bullet = kBullet;
    // The ball's own root is the object to be turned, so AssignBall rotates the whole ball with
    // its marble. The two particle handles stay empty, which the handler checks for before using
    // them.
    handler->keepBallRotationRoot = root.handle();
}

// A short spray of `count` sparks that removes itself.
void Spray(GameObject& root, Color color, int count, float size, float seconds) {
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->duration = 0.1f;
    // With no steady rate, the single burst at time 0 is the only source of sparks.
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, count}};
    // Lifetimes run from half of the given time to all of it, and sizes from 60 percent to full.
    // For the blast, with 0.8 seconds and size 0.3, that is 0.4 to 0.8 seconds and 0.18 to 0.3
    // units.
    sparks->startLifetime = {seconds * 0.5f, seconds};
    sparks->startSpeed = {1, 3};
    sparks->startSize = {size * 0.6f, size};
    sparks->startColor = color;
    // Ends in the same color with zero alpha, so the sparks fade out instead of vanishing at once.
    sparks->colorOverLifetimeEnd = {color.r, color.g, color.b, 0};
    sparks->SetSortingLayerName("Effects");
}

}  // namespace

void ChakraLooks::Register() {
    // Each row gives the shooter's name, body color, accent color, the function that adds the
    // power and the one that adds the ball's handler. The name becomes part of both template
    // names, so a new shooter needs a row here to have a crystal and a ball.
    const PowerLook looks[] = {
        {ShooterManager::NameDefaultShooter, {0.75f, 0.08f, 0.08f, 1}, {1, 0.67f, 0.12f, 1}, Add<ChakraDefault>,
         AddHandler<KChakraBallHandlerl>},
        {ShooterManager::NameRicochetShooter, {0, 0.63f, 0.59f, 1}, {0.9f, 1, 0.98f, 1}, Add<ChakraBounce>, AddBounce},
        {ShooterManager::NameDefrostShooter, {0.35f, 0.7f, 1, 1}, {0.92f, 0.98f, 1, 1}, Add<ChakraFrozenDebuff>,
         AddWave<ChakraFrozenDebuffBallHandler>},
        {ShooterManager::NameDegummyShooter, {0.95f, 0.4f, 0.75f, 1}, {1, 0.9f, 0.97f, 1}, Add<ChakraGummyDebuff>,
         AddWave<ChakraGummyDebuffBallHandler>},
        {ShooterManager::NameGunShooter, {0.45f, 0.45f, 0.5f, 1}, {1, 0.85f, 0.3f, 1}, Add<ChakraGun>, AddGun},
    };
    for (const PowerLook& look : looks) {
        // The lambda copies the row, because the table is local and gone by the time a template is
        // instantiated.
        engine::Templates::Register(std::string("Shooters/") + look.shooter + "/Chakra",
                                    [look](GameObject& root) { BuildPower(root, look); });
        engine::Templates::Register(BallTemplate(look.shooter), [look](GameObject& root) { BuildBall(root, look); });
    }

    engine::Templates::Register(kGlow, [](GameObject& root) {
        auto* glow = root.AddComponent<engine::SpriteRenderer>();
        glow->SetSprite(engine::Sprite::Disc());
        glow->SetColor({1, 0.85f, 0.4f, 0.35f});
        glow->SetSortingLayerName("Shooter");
        root.transform().SetLocalScale({1.1f, 1.1f, 1});
    });
    engine::Templates::Register(kShadow, [](GameObject& root) {
        auto* tint = root.AddComponent<engine::SpriteRenderer>();
        tint->SetSprite(engine::Sprite::Square());
        // Starts with zero alpha, so the tint is invisible until something raises it.
        tint->SetColor({0.02f, 0.02f, 0.08f, 0});
        tint->SetSortingLayerName("Effects");
        // Forty units across is far more than the 14 between the edges at which bullets are
        // removed, so the tint covers the board.
        root.transform().SetLocalScale({40, 40, 1});
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController(kShadow);
        root.AddComponent<KChakraScreenShadows>()->animator = animator->handle<engine::Animator>();
    });
    engine::Templates::Register(kBlast, [](GameObject& root) { Spray(root, {1, 0.55f, 0.15f, 1}, 40, 0.3f, 0.8f); });
    // Placed on each weakened marble by StartDestroyAllDebuff, and its position later tells
    // DestroyAllDebuff where to clear.
    engine::Templates::Register(kMarker, [](GameObject& root) { Spray(root, {0.85f, 0.95f, 1, 1}, 6, 0.12f, 0.5f); });
    engine::Templates::Register(kWave, [](GameObject& root) {
        auto* ring = root.AddComponent<engine::SpriteRenderer>();
        ring->SetSprite(engine::Sprite::Ring(0.15f));
        ring->SetColor({0.8f, 0.95f, 1, 0.7f});
        ring->SetSortingLayerName("Effects");
        root.transform().SetLocalScale({3, 3, 1});
        // Removes the ring after 0.6 seconds. As with the bullet's hit effect, the handle is
        // passed as a parameter so that the coroutine holds its own copy, and it is checked in
        // case the ring was destroyed earlier.
        engine::Routines::Start([](engine::Handle<GameObject> wave) -> engine::Routine {
            co_await engine::WaitForSeconds(0.6f);
            if (GameObject* object = wave.get()) GameObject::Destroy(object);
        }(root.handle()));
    });
    engine::Templates::Register(kBullet, [](GameObject& root) {
        auto* shot = root.AddComponent<engine::SpriteRenderer>();
        shot->SetSprite(engine::Sprite::Disc());
        shot->SetColor({1, 0.85f, 0.3f, 1});
        shot->SetSortingLayerName("Effects");
        // Affects the look only: hits are decided by HitDistance from the bullet's center,
        // whatever the size of the disc.
        root.transform().SetLocalScale({0.16f, 0.16f, 1});
        // Only the name is stored and it is looked up when the bullet ends, so the hit effect may
        // be registered after the bullet.
        root.AddComponent<ChakraGunBullet>()->bulletHitEffect = kBulletHit;
    });
    // The sparks live at most 0.3 seconds, so they have faded before DestroySelf's routine removes
    // the effect after 0.4 seconds. A longer life here needs a longer wait there.
    engine::Templates::Register(kBulletHit, [](GameObject& root) { Spray(root, {1, 0.9f, 0.5f, 1}, 8, 0.08f, 0.3f); });
    // A few bubbles rising in the crystal as a spark arrives.
    engine::Templates::Register(kBubbles, [](GameObject& root) {
        auto* bubbles = root.AddComponent<engine::ParticleSystem>();
        bubbles->playOnAwake = false;
        bubbles->loop = false;
        bubbles->duration = 0.1f;
        bubbles->rateOverTime = 0;
        // Four bubbles at the start of a play and none after, as the rate is zero and the system
        // does not loop.
        bubbles->bursts = {{0, 4}};
        bubbles->startLifetime = {0.4f, 0.7f};
        bubbles->startSpeed = {0.4f, 0.9f};
        bubbles->startSize = {0.06f, 0.12f};
        bubbles->startColor = {0.85f, 0.75f, 1, 0.9f};
        bubbles->colorOverLifetimeEnd = {0.85f, 0.75f, 1, 0};
        bubbles->SetSortingLayerName("Effects");
        // It woke up playing, before its settings were made.
        bubbles->Stop(true);
    });
    engine::Templates::Register(kSparks, [](GameObject& root) {
        auto* sparks = root.AddComponent<engine::ParticleSystem>();
        sparks->playOnAwake = false;
        // With a zero rate and no burst the system emits nothing by itself; ChakraMagnetParticles
        // gets its handle below and has to ask for the sparks.
        sparks->rateOverTime = 0;
        // Both ends of the range are equal, so the sparks all live exactly 1.5 seconds, while
        // their speed and size still vary.
        sparks->startLifetime = {1.5f, 1.5f};
        sparks->startSpeed = {1, 2};
        sparks->startSize = {0.12f, 0.18f};
        sparks->startColor = {0.8f, 0.6f, 1, 1};
        sparks->SetSortingLayerName("Effects");
        root.AddComponent<ChakraMagnetParticles>()->particles = sparks->handle<engine::ParticleSystem>();
    });
}
