/*
 * Colours one marble's burst when its animation calls OnEnabled3, which reads _ballType, so the
 * type must be in place before that event. The flare and the sparks share one tint from
 * KTextureResources, while the flat picture is picked separately through SpriteFamilyOf. The pop
 * sound is an animation event of its own.
 */
#include "gameplay/specials/boosters/KBooster3BallExplosion.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/BoosterParts.h"

int KBooster3BallExplosion::SpriteFamilyOf(KBallType type) {
    const int32_t code = ToCode(type);
    if (code == 0 || code == 201 || (code >= 600 && code <= 603)) return -1;
    const int32_t digit = code % 10;
    if (digit < 1 || digit > 6) return 0;
    // The digit counts only within these ranges: 123 gives 3, but 163 ends in 3 as well and falls
    // through to 0.
    if (code < 10 || (code >= 101 && code <= 106) || (code >= 121 && code <= 126) ||
        (code >= 141 && code <= 146) || (code >= 181 && code <= 186))
        return digit;
    return 0;
}

void KBooster3BallExplosion::Awake() {
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "OnEnabled3", std::function<void()>([this] { OnEnabled3(); }));
    AnimationEvents::Register(*this, "PlaySoundPop", std::function<void()>([this] { PlaySoundPop(); }));
}

void KBooster3BallExplosion::OnEnabled3() {
    BoosterParts::ShowFlare(flareImage.get(), popFlares);
    const engine::Color32 tint = KTextureResources::GetColorByBallType(_ballType);
    SetParticleColor(tint);
    if (engine::SpriteRenderer* flare = flareImage.get()) flare->SetColor(tint.ToColor());
    SetFakeBallSprite(_ballType);
}

void KBooster3BallExplosion::PlaySoundPop() {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("BallPop1", 1, 1);
}

void KBooster3BallExplosion::SetParticleColor(engine::Color32 color) {
    if (engine::ParticleSystem* system = particlePops.get()) system->startColor = color.ToColor();
}

void KBooster3BallExplosion::SetFakeBallSprite(KBallType type) {
    engine::SpriteRenderer* picture = fakeBall.get();
    const int family = SpriteFamilyOf(type);
    // Only -1 leaves the picture as it is. Family 0 goes on and assigns the null sprite, which
    // takes the picture away. The test also keeps a negative index out of the array.
    if (!picture || family < 0) return;
    // Indexed by family number, so green comes before yellow here, unlike in the member
    // declaration.
    const engine::SpritePtr byFamily[] = {nullptr,    ballRed,    ballBlue,  ballGreen,
                                          ballYellow, ballPurple, ballOrange};
    picture->SetSprite(byFamily[family]);
}
