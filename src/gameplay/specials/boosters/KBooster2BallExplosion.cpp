/*
 * Dresses one marble's burst according to the marble's code and keeps it turned towards the
 * thunder ball. Awake only binds the animation event; the work happens when that event calls
 * OnEnabled2, so _ballType has to be set before then. OnEnabled2 also stores the target handle
 * that LateUpdate reads on later frames, and without a target the rotation is left alone.
 */
#include "gameplay/specials/boosters/KBooster2BallExplosion.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/KThunderBallBooster.h"

namespace {

// Codes whose burst keeps the template's look: none, the rewind marble and the booster and
// chakra marbles.
bool KeepsLook(int32_t code) {
    return code == 0 || code == 201 || (code >= 600 && code <= 603);
}

// The colour digit of a plain, reverse, slow, stop or plus-five marble; 0 for other codes.
int ColourFamily(int32_t code) {
    // Integer division drops the last digit: 123 gives kind 120 and digit 3, so family 3, while
    // 163 gives kind 160, which is not listed, so 0.
    const int32_t kind = code / 10 * 10;
    const int32_t digit = code % 10;
    // Besides rejecting digits without a colour, this keeps family - 1 inside the six-entry tables
    // that callers index.
    if (digit < 1 || digit > 6) return 0;
    return kind == 0 || kind == 100 || kind == 120 || kind == 140 || kind == 180 ? digit : 0;
}

}  // namespace

std::optional<KBooster2BallExplosion::Look> KBooster2BallExplosion::LookOf(KBallType type) {
    const int32_t code = ToCode(type);
    if (KeepsLook(code)) return std::nullopt;
    // Ordered by family number, so family 1 reads entry 0 and family 6 reads OrangeTint.
    static constexpr engine::Color32 tints[] = {
        {255, 0, 0, 128},    {15, 112, 185, 128}, {58, 149, 0, 128},
        {247, 183, 24, 128}, {95, 7, 196, 128},   OrangeTint,
    };
    if (const int family = ColourFamily(code)) return Look{family, tints[family - 1]};
    // A code with no family, such as 163, still gets a look: the default family 2 picture with no
    // tint, so the sparks keep their own colour. That differs from nullopt, which leaves the
    // picture alone too.
    return Look{};
}

void KBooster2BallExplosion::Awake() {
    engine::AnimationEvents::Register(*this, "OnEnabled2", std::function<void()>([this] { OnEnabled2(); }));
}

void KBooster2BallExplosion::OnEnabled2() {
    if (engine::GameObject* thunder = engine::GameObject::Find(KThunderBallBooster::RootName)) {
        lookAtTarget = thunder->handle();
        const engine::Vector3 local = transform().localPosition();
        transform().SetLocalPosition({local.x, local.y, thunder->transform().position().z});
    }
    const KTextureResources* textures = KTextureResources::Instance();
    if (engine::SpriteRenderer* shadow = ballShadow.get(); shadow && textures)
        shadow->SetSprite(textures->ballShadowOverBlue);
    const std::optional<Look> look = LookOf(_ballType);
    // The shadow has already been set by now, so codes that keep the template's look still get the
    // blue shadow.
    if (!look) return;
    if (engine::SpriteRenderer* picture = ballTexture.get(); picture && textures)
        picture->SetSprite(textures->fakeBallSprites[static_cast<size_t>(look->family - 1)]);
    if (look->tint) SetParticleColor(*look->tint);
}

void KBooster2BallExplosion::SetParticleColor(engine::Color32 color) {
    if (engine::ParticleSystem* system = particles.get()) system->startColor = color.ToColor();
}

void KBooster2BallExplosion::LateUpdate() {
    const engine::GameObject* target = lookAtTarget.get();
    if (!target) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = target->transform().position();
    // Coinciding points give no direction; atan2(0, 0) would yield 0 and snap the burst round, so
    // the last rotation stays.
    if (from.x == to.x && from.y == to.y) return;
    // Converted from radians to degrees: a target straight above gives 90, one straight to the
    // left 180.
    transform().SetRotation(std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f);
}
