/*
 * Plays one marble's burst each time its object is enabled. OnEnable shows a flare and starts the
 * wait, after which Playanim picks a pop, runs onPlay and starts the animation. The sound comes
 * later, when the clip calls the handler registered in Awake.
 */
#include "gameplay/specials/boosters/KBallExplosionCommon.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/specials/boosters/BoosterParts.h"

void KBallExplosionCommon::Awake() {
    engine::AnimationEvents::Register(*this, "PlaySoundPop",
                                      std::function<void()>([this] { PlaySoundPop(); }));
}

void KBallExplosionCommon::OnEnable() {
    BoosterParts::ShowFlare(flareImage.get(), popFlares);
    StartCoroutine(DelayedStart());
}

engine::Routine KBallExplosionCommon::DelayedStart() {
    // The delay and the pop are drawn from the game's sequence, at the moments the bursts always
    // drew them.
    co_await engine::WaitForSeconds(engine::Random::Global().Range(0.f, delay));
    Playanim();
}

// The pop is chosen before the animation starts, so the clip's event finds it ready. It is drawn
// even under SpecialOn, which keeps the game's random sequence the same whether or not pops are
// silenced.
void KBallExplosionCommon::Playanim() {
    if (KSingletoneAudioController::Instance() && !pops.empty())
        pop_ = engine::Random::Global().Range(0, static_cast<int>(pops.size()));
    if (onPlay) onPlay();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(AnimationState, -1, 0);
}

void KBallExplosionCommon::PlaySoundPop() {
    if (SpecialOn || pop_ < 0 || pop_ >= static_cast<int>(pops.size())) return;
    if (auto* audio = KSingletoneAudioController::Instance())
        audio->PlaySound(pops[static_cast<size_t>(pop_)], 1, 1);
}
