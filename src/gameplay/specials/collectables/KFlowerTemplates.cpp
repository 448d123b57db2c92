// The lucky charm's look, made in code: its picture over a soft halo, a slow pulse while it
// stands, the shrinking fade of "FlowerExpire", and the sparkling burst of a hit.
#include <memory>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/MarbleArt.h"
#include "gameplay/specials/collectables/KFlowers.h"

using engine::GameObject;

namespace {

// Serves both as the clip's length and as the time of its last keys, so the picture reaches its
// smallest size just as the clip ends. KFlowerNew::Life destroys the charm after waiting for this
// clip's length.
constexpr float kExpireLength = 0.6f;

engine::AnimationCurve Curve(const char* path, const char* property, std::vector<std::pair<float, float>> keys) {
    return engine::AnimationCurve{path, property, std::move(keys)};
}

// Built on the first call and then shared by every charm's animator, so a change made to the
// returned controller would show on all of them.
std::shared_ptr<engine::AnimatorController> Controller() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Flower";
        engine::AnimationClip idle;
        idle.name = "FlowerIdle";
        idle.length = 1.6f;
        idle.loop = true;
        // First and last keys are equal, so the loop closes without a jump. They also match the
        // scale of 1.1 and the alpha of 0.5 that BuildCharm gives the halo. The paths are the
        // child names used there, so renaming a child means renaming it here too.
        idle.curves = {Curve("Halo", "localScale", {{0, 1.1f}, {0.8f, 1.3f}, {1.6f, 1.1f}}),
                       Curve("Halo", "alpha", {{0, 0.5f}, {0.8f, 0.25f}, {1.6f, 0.5f}})};
        c->AddClip(idle);
        engine::AnimationClip expire;
        expire.name = KFlowerNew::kExpireClip;
        expire.length = kExpireLength;
        expire.curves = {Curve("Image", "localScale", {{0, 1}, {0.15f, 1.15f}, {kExpireLength, 0.1f}}),
                         Curve("Image", "alpha", {{0, 1}, {kExpireLength, 0}}),
                         Curve("Halo", "alpha", {{0, 0.5f}, {kExpireLength * 0.5f, 0}})};
        c->AddClip(expire);
        engine::AnimatorLayer layer;
        // A charm starts out pulsing. KFlowerNew::Life later asks for the expire state by name, so
        // that state carries the clip's own name.
        layer.defaultState = idle.name;
        layer.states = {engine::AnimatorState{idle.name, idle.name, 1, "", {}},
                        engine::AnimatorState{expire.name, expire.name, 1, "", {}}};
        c->layers = {layer};
        return c;
    }();
    return controller;
}

void BuildCharm(GameObject& root) {
    auto* charm = root.AddComponent<KFlowerNew>();
    auto* halo = GameObject::Create("Halo", &root);
    auto* haloRenderer = halo->AddComponent<engine::SpriteRenderer>();
    haloRenderer->SetSprite(engine::Sprite::Disc());
    haloRenderer->SetColor({1, 0.95f, 0.6f, 0.5f});
    haloRenderer->SetSortingLayerName("Balls");
    // One below the picture's 21 on the same layer, which keeps the halo behind it.
    haloRenderer->SetSortingOrder(20);
    halo->transform().SetLocalScale({1.1f, 1.1f, 1});
    auto* image = GameObject::Create("Image", &root);
    auto* renderer = image->AddComponent<engine::SpriteRenderer>();
    const KTextureResources* textures = KTextureResources::Instance();
    // A starting picture, with drawn art standing in when no sprites are loaded.
    // CreateFlowerInLevel can replace it through charmImage.
    renderer->SetSprite(textures && !textures->flowerSprites.empty() ? textures->flowerSprites.front()
                                                                      : MarbleArt::HudIcon("charm_clover"));
    renderer->SetSortingLayerName("Balls");
    renderer->SetSortingOrder(21);
    charm->charmImage = renderer->handle<engine::SpriteRenderer>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(Controller());
    charm->animator = animator->handle<engine::Animator>();
}

void BuildBlow(GameObject& root) {
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->loop = false;
    sparks->rateOverTime = 0;
    // One burst of 22 sparks at time 0 and nothing after it. The longest spark lives 0.8 seconds,
    // so all are gone before DoExplodeEffect's removal after 1 second.
    sparks->bursts = {{0, 22}};
    sparks->duration = 0.5f;
    sparks->startLifetime = {0.4f, 0.8f};
    sparks->startSpeed = {1.5f, 4.f};
    sparks->startSize = {0.08f, 0.18f};
    sparks->gravity = {0, -2};
    sparks->startColor = {1, 0.92f, 0.45f, 1};
    sparks->colorOverLifetimeEnd = {0.4f, 1, 0.5f, 0};
    sparks->SetSortingLayerName("Effects");
}

}  // namespace

void KFlowers::RegisterTemplates() {
    engine::Templates::Register(kTemplateName, BuildCharm);
    engine::Templates::Register(kBlowTemplateName, BuildBlow);
}
