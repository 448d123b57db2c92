/*
 * Tints a colour bomb's particles by the marble it hit, then plays out the explosion away from
 * that marble. Awake gathers the particle systems into one ColorBombVFXColors, and
 * DetachAndExplode later hands it the hit colour, which SetGradientToParticle writes to the
 * systems still alive. Update destroys the object once BoosterParts reports it out of view.
 */
#include "gameplay/specials/KColorBomb.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"

const ColorBombGradient& ColorBombVFXColors::GetGradient(KBallType ballType) const {
    const int32_t code = ToCode(ballType);
    const bool coloured = (code >= 1 && code <= 6) || (code >= 101 && code <= 106) || (code >= 121 && code <= 126) ||
                          (code >= 141 && code <= 146) || (code >= 181 && code <= 186);
    if (!coloured) return noneGradient;
    // The order must follow the last digit of the codes, 1 red to 6 orange. Code 123 gives 123 %
    // 10 - 1 = 2, green. The range check above keeps the index within 0 to 5.
    const ColorBombGradient* byColour[] = {&redGradient,    &blueGradient,   &greenGradient,
                                           &yellowGradient, &purpleGradient, &orangeGradient};
    return *byColour[code % 10 - 1];
}

void ColorBombVFXColors::SetGradientToParticle(KBallType ballType) {
    const ColorBombGradient& gradient = GetGradient(ballType);
    for (const auto& handle : particles)
        if (engine::ParticleSystem* system = handle.get()) {
            system->colorOverLifetimeStart = gradient.start;
            system->colorOverLifetimeEnd = gradient.end;
        }
}

void KColorBomb::Awake() {
    // A colorVFX set beforehand is kept with its own particle list; otherwise inactive children
    // are gathered too.
    if (!colorVFX) {
        auto* colours = gameObject().GetComponent<ColorBombVFXColors>();
        if (!colours) colours = gameObject().AddComponent<ColorBombVFXColors>();
        for (auto* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
            colours->particles.push_back(system->handle<engine::ParticleSystem>());
        colorVFX = colours->handle<ColorBombVFXColors>();
    }
    BoosterParts::LoadAnimations(*this, "ColorBomb");
}

void KColorBomb::DetachAndExplode(KBallType ballType) {
    KBallExplosionCommon::SpecialOn = true;
    // Read while still parented and written back after, so leaving the marble does not move the
    // bomb.
    const engine::Vector3 at = transform().position();
    gameObject().SetParent(nullptr);
    transform().SetPosition(at);
    detached = true;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("ColorBomb_explode", -1, 0);
    if (ColorBombVFXColors* colours = colorVFX.get()) colours->SetGradientToParticle(ballType);
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->StopSoundLoop("ColorBombFuse");
        audio->PlaySound("ColorBombExplode");
    }
}

void KColorBomb::Update() {
    if (!BoosterParts::InView(gameObject())) engine::GameObject::Destroy(&gameObject());
}
