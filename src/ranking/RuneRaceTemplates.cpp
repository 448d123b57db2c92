/*
 * Registers builders that assemble the rune race's level objects in code, under the names by which
 * they are instantiated. Small helpers make curves, clips, sprite children and one-shot particle
 * bursts, and the Build functions combine them. Names tie the pieces together: animation curves
 * address a rune's children by name, states address clips by name, and the spawner holds the
 * template names of the rune and its flight. A renamed child, clip or template must therefore be
 * changed in each of these places.
 */
#include "ranking/RuneRaceTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "ranking/RuneRaceCollectable.h"
#include "ranking/RuneRaceCollectableSpawner.h"
#include "ranking/RuneRaceIngameController.h"
#include "ranking/RuneRacePowerUpWidgets.h"

using engine::GameObject;

namespace {

// The path is the name of the child to animate, and each key is a time in seconds with its value.
// BuildSpawner leaves path and property empty, because there the curve only shapes a movement.
engine::AnimationCurve Curve(const char* path, const char* property, std::vector<std::pair<float, float>> keys) {
    return engine::AnimationCurve{path, property, std::move(keys)};
}

engine::AnimationClip Clip(std::string name, float length, bool loop, std::vector<engine::AnimationCurve> curves) {
    engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    clip.loop = loop;
    clip.curves = std::move(curves);
    return clip;
}

// Built on the first call and then shared by every rune, so a change to the returned controller
// would reach them all.
std::shared_ptr<engine::AnimatorController> RuneController() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "RuneRaceRune";
        // The Image and Glow paths match the children BuildRune creates. The expire and exit clips
        // take their names from RuneRaceCollectable's constants, so the two sides cannot drift
        // apart.
        std::vector<engine::AnimationClip> clips = {
            Clip("RuneIdle", 1.6f, true,
                 {Curve("Image", "localPosition.y", {{0, 0}, {0.8f, 0.05f}, {1.6f, 0}}),
                  Curve("Glow", "alpha", {{0, 0.5f}, {0.8f, 0.25f}, {1.6f, 0.5f}})}),
            Clip(RuneRaceCollectable::kExpireClip, 0.5f, false,
                 {Curve("Image", "alpha", {{0, 1}, {0.1f, 0.3f}, {0.2f, 1}, {0.3f, 0.3f}, {0.5f, 0}}),
                  Curve("Image", "localScale", {{0, 1}, {0.5f, 0.3f}}), Curve("Glow", "alpha", {{0, 0.5f}, {0.3f, 0}})}),
            Clip(RuneRaceCollectable::kExitDoubleClip, 0.3f, false,
                 {Curve("Image", "localScale", {{0, 1.15f}, {0.3f, 1}})}),
        };
        // Four shakes of a doubled rune, told apart by their rhythm.
        for (int i = 1; i <= 4; ++i) {
            // One quarter of the shake: rune 1 takes 0.10 s a quarter and 0.4 s a round, rune 4
            // takes 0.16 s and 0.64 s. First and last keys are equal, so the loop closes without a
            // jump.
            const float s = 0.08f + 0.02f * static_cast<float>(i);
            clips.push_back(Clip("FlowerShake_0" + std::to_string(i), 4 * s, true,
                                 {Curve("Image", "rotation", {{0, 0}, {s, 8}, {2 * s, 0}, {3 * s, -8}, {4 * s, 0}}),
                                  Curve("Image", "localScale", {{0, 1.1f}, {2 * s, 1.15f}, {4 * s, 1.1f}})}));
        }
        engine::AnimatorLayer layer;
        // Has to name one of the clips above, since each state below takes its clip's name.
        layer.defaultState = "RuneIdle";
        for (auto& clip : clips) {
            layer.states.push_back(engine::AnimatorState{clip.name, clip.name, 1, "", {}});
            c->AddClip(clip);
        }
        // The layer is copied here, so its states must all be in place by now.
        c->layers = {layer};
        return c;
    }();
    return controller;
}

// Adds a child under the parent that draws one sprite. The scale applies to x and y only, and a
// null sprite is allowed for a picture set later.
engine::SpriteRenderer* Sprite(GameObject& parent, const char* name, engine::SpritePtr sprite, engine::Color colour,
                               int order, float scale) {
    auto* object = GameObject::Create(name, &parent);
    object->transform().SetLocalScale({scale, scale, 1});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(colour);
    // The default layer; effects that use this helper move their sprite to Effects afterwards.
    renderer->SetSortingLayerName("Balls");
    renderer->SetSortingOrder(order);
    return renderer;
}

// Stacks the rune from back to front by sorting order: shadow 19, glow 20, picture 21, power-up
// overlays 22. The picture and shadow start without a sprite, and the collectable gets handles to
// both renderers.
void BuildRune(GameObject& root) {
    auto* rune = root.AddComponent<RuneRaceCollectable>();
    Sprite(root, "Glow", engine::Sprite::Disc(), {1, 0.95f, 0.7f, 0.5f}, 20, 0.9f);
    auto* image = Sprite(root, "Image", nullptr, engine::Color::White(), 21, 0.55f);
    // The mask shows the same picture; here it is the faint shadow under the rune.
    auto* mask = Sprite(root, "Mask", nullptr, {0, 0, 0, 0.25f}, 19, 0.6f);
    mask->gameObject().transform().SetLocalPosition({0.04f, -0.05f, 0});
    rune->spriteRenderer = image->handle<engine::SpriteRenderer>();
    rune->spriteMask = mask->handle<engine::SpriteRenderer>();
    auto overlay = [&](const char* name, engine::Color colour) {
        auto* r = Sprite(root, name, engine::Sprite::Disc(), colour, 22, 1.0f);
        // Overlays start hidden, so a fresh rune shows no power-up until one is switched on.
        r->gameObject().SetActive(false);
        return r->gameObject().handle();
    };
    rune->doublePowerupLooks = overlay("DoubleLooks", {1, 0.8f, 0.1f, 0.35f});
    rune->timePowerupLooks = overlay("TimeLooks", {0.3f, 0.85f, 1, 0.35f});
    rune->magnetLooks = overlay("MagnetLooks", {0.9f, 0.2f, 0.3f, 0.35f});
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(RuneController());
    rune->animator = animator->handle<engine::Animator>();
}

engine::ParticleSystem* Particles(GameObject& root, engine::Color colour, int count, float speed, float life) {
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, count}};
    sparks->duration = life;
    sparks->startLifetime = {life * 0.5f, life};
    sparks->startSpeed = {speed * 0.4f, speed};
    sparks->startSize = {0.06f, 0.16f};
    sparks->startColor = colour;
    sparks->colorOverLifetimeEnd = {1, 1, 1, 0};
    sparks->SetSortingLayerName("Effects");
    return sparks;
}

// Unlike the bursts this one loops, so the trail keeps emitting for as long as the flight lasts.
// At 40 a second and 0.2 to 0.4 s each, about 12 particles are alive at once.
void BuildFlight(GameObject& root) {
    auto* trail = root.AddComponent<engine::ParticleSystem>();
    trail->loop = true;
    trail->rateOverTime = 40;
    trail->startLifetime = {0.2f, 0.4f};
    trail->startSpeed = {0.1f, 0.4f};
    trail->startSize = {0.08f, 0.18f};
    trail->startColor = {0.6f, 0.95f, 1, 1};
    trail->colorOverLifetimeEnd = {1, 1, 1, 0};
    trail->SetSortingLayerName("Effects");
    Sprite(root, "Spark", engine::Sprite::Disc(), {0.8f, 1, 1, 0.9f}, 40, 0.25f)->SetSortingLayerName("Effects");
}

void BuildSpawner(GameObject& root) {
    auto* spawner = root.AddComponent<RuneRaceCollectableSpawner>();
    // These two names must match the ones given in Register.
    spawner->collectableTemplate = "RuneRace/Rune";
    spawner->spawnMoveEffect = "RuneRace/SpawnMoveEffect";
    // Slow off the marble, fast on the way, easing into the place.
    spawner->movementCurve = Curve("", "", {{0, 0.4f}, {0.3f, 1.4f}, {0.85f, 1.0f}, {1, 0.6f}});
    // Shares the spawner's object, so instantiating the one template brings both components.
    root.AddComponent<RuneRaceIngameController>();
}

}  // namespace

void RuneRaceTemplates::Register() {
    PowerUpBar::RegisterTemplate();
    PowerUpButton::RegisterTemplate();
    engine::Templates::Register("RuneRace/Spawner", BuildSpawner);
    engine::Templates::Register("RuneRace/Rune", BuildRune);
    engine::Templates::Register("RuneRace/SpawnMoveEffect", BuildFlight);
    const engine::Color bursts[] = {{0.75f, 0.5f, 0.3f, 1}, {0.95f, 0.6f, 0.3f, 1}, {0.85f, 0.9f, 1, 1}, {1, 0.85f, 0.2f, 1}};
    for (int i = 0; i < 4; ++i) {
        const engine::Color colour = bursts[i];
        // The bursts grow with the crown number: 12, 16, 20 and 24 particles for crowns 1 to 4.
        const int count = 12 + 4 * i;
        // Colour and count are captured by value, because the array and the loop's locals end with
        // Register while the builder can still be called. The names run from
        // Crown1MinorDestroyEffect to Crown4MinorDestroyEffect.
        engine::Templates::Register("RuneRace/Crown" + std::to_string(i + 1) + "MinorDestroyEffect",
                                    [colour, count](GameObject& root) { Particles(root, colour, count, 3.0f, 0.6f); });
    }
    engine::Templates::Register("RuneRace/PowerupMagnetEffect", [](GameObject& root) {
        Particles(root, {0.95f, 0.25f, 0.35f, 1}, 30, 4.0f, 0.8f);
        Sprite(root, "Ring", engine::Sprite::Disc(), {0.95f, 0.3f, 0.4f, 0.3f}, 30, 2.2f)->SetSortingLayerName("Effects");
    });
    engine::Templates::Register("RuneRace/PowerUpDouble", [](GameObject& root) {
        Particles(root, {1, 0.85f, 0.2f, 1}, 36, 5.0f, 0.9f);
    });
    engine::Templates::Register("RuneRace/PowerUpTime", [](GameObject& root) {
        Particles(root, {0.35f, 0.85f, 1, 1}, 28, 3.5f, 0.8f);
    });
}
