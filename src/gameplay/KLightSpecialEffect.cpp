/*
 * Shows a short flicker of light bolts in the shooter's direction and then destroys its own
 * object. BuildTemplate makes the fan of bolts, Awake turns it to the shooter's rotation once, and
 * Update lights a random few each frame.
 */
#include "gameplay/KLightSpecialEffect.h"

#include <string>

#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KRandomExtensions.h"
#include "gameplay/KShooter.h"

void KLightSpecialEffect::BuildTemplate(engine::GameObject& root) {
    auto* effect = root.AddComponent<KLightSpecialEffect>();
    // Bolt i is turned to -45 + 10 * i degrees, so the fan runs -45, -35, -25 and on.
    for (int32_t i = 0; i < NUMBER_OF_EFFECTS; ++i) {
        auto* bolt = engine::GameObject::Create("Bolt" + std::to_string(i + 1), &root);
        // A fan of thin bolts ahead of the shooter's muzzle (local -y).
        bolt->transform().SetLocalRotation(-45.0f + 10.0f * static_cast<float>(i));
        bolt->transform().SetLocalPosition({0, 0, -8});
        auto* pivot = engine::GameObject::Create("Stroke", bolt);
        // Moved by half its length of 8, so the stroke starts at the bolt's origin and turning the
        // bolt swings it about that end.
        pivot->transform().SetLocalPosition({0, -4, 0});
        pivot->transform().SetLocalScale({0.06f, 8, 1});
        auto* sprite = pivot->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Square());
        sprite->SetColor({0.75f, 0.9f, 1, 0.9f});
        sprite->SetSortingLayerName("Shooter");
        sprite->SetSortingOrder(20);
        effect->SpecialLightEffects.push_back(bolt);
    }
}

void KLightSpecialEffect::Awake() {
    // Takes one draw from the global generator as a seed; the shuffles then use this effect's own.
    rnd = engine::Random(engine::Random::Global().NextUInt64());
    if (const KShooter* shooter = KShooter::Instance())
        transform().SetRotation(shooter->transform().rotation());
    transform().SetLocalPosition({0, 0, 0});
}

void KLightSpecialEffect::Update() {
    // Shuffling before switching on the first NUMBER_OF_SHOWN_EFFECTS picks a new random set each
    // frame.
    KRandomExtensions::Shuffle(rnd, SpecialLightEffects);
    for (size_t i = 0; i < SpecialLightEffects.size(); ++i)
        if (SpecialLightEffects[i]) SpecialLightEffects[i]->SetActive(i < NUMBER_OF_SHOWN_EFFECTS);
    tempTimeInLevel += engine::Time::deltaTime();
    if (tempTimeInLevel > SPECIAL_EFFECT_DURATION) engine::GameObject::Destroy(&gameObject());
}
