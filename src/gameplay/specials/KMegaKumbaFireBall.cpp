/*
 * Bursts the marbles around a shot fire bomb and later takes the bomb away. DestroyBalls does the
 * blast, its sparks and sounds, and can run repeatedly, while DestroyME ends the bomb once and may
 * send the carrying marble back to the pool. Both work through KMain's shooterFlyingBall. They
 * also switch the shared BoosterParts emitter, which DestroyBalls sets to Booster3 and DestroyME
 * puts back to Common.
 */
#include "gameplay/specials/KMegaKumbaFireBall.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"

namespace {

constexpr float kSparksSeconds = 1.0f;

engine::Routine RemoveAfter(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The handle is asked again after the wait, as the sparks may have been destroyed in the
    // meantime.
    if (engine::GameObject* o = object.get()) engine::GameObject::Destroy(o);
}

bool CanPlayFireSounds(KMain& main) {
    KBall* hit = main.collidedBallWithTheOneFromShooter;
    KLevelPath* path = hit ? hit->GetLevelPath() : nullptr;
    // A struck marble that still belongs to a chain leaves the decision to that chain. Otherwise
    // the sounds need a struck marble, a marble in flight and a struck code outside 1001 to 1005.
    if (path && path->chainOfAllBalls) return path->chainOfAllBalls->CanPlayNonDestroyableSound();
    const int32_t code = hit ? ToCode(hit->Type()) : 0;
    return hit && main.shooterFlyingBall && !(code >= 1001 && code <= 1005);
}

}  // namespace

void KMegaKumbaFireBall::DestroyBalls() {
    KMain* main = KMain::Instance();
    if (!main) return;
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Booster3);
    if (KBall* flying = main->shooterFlyingBall) KBallsDestroyer::DestroyInRadius(flying->transform().position(), BlastRadius);
    if (engine::Templates::Has(sparks))
        if (engine::GameObject* copy = engine::Templates::Instantiate(sparks)) {
            copy->transform().SetPosition(transform().position());
            copy->transform().SetRotation(transform().rotation());
            // Started on KMain rather than on this component, so the sparks are still cleared away
            // when the bomb is destroyed within that second.
            main->StartCoroutine(RemoveAfter(copy->handle(), kSparksSeconds));
        }
    if (CanPlayFireSounds(*main))
        if (auto* audio = KSingletoneAudioController::Instance()) {
            audio->PlaySound("FireballSparks");
            audio->PlaySound("FireballExplode");
        }
    main->comboCounter = 0;
    // Lifts the Blast pause reason alone; a pause held for another reason is not touched here.
    KMain::isGamePaused.Set(KMain::PauseReason::Blast, false);
}

void KMegaKumbaFireBall::DestroyME(bool returnFlyingBall) {
    if (destroyed_) return;
    // Set before anything else, because returning the marble to the pool can call DestroyME again,
    // and that inner call must do nothing.
    destroyed_ = true;
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
    // Detached before the marble goes back, so the pooled marble does not keep the bomb as a
    // child.
    gameObject().SetParent(nullptr);
    KMain* main = KMain::Instance();
    if (returnFlyingBall && main && main->shooterFlyingBall) {
        KBall* flying = main->shooterFlyingBall;
        // Cleared before the return, so KMain no longer points at the marble while the pool takes
        // it in.
        main->shooterFlyingBall = nullptr;
        if (auto* pool = KBallPool::InstanceShooter()) pool->ReturnToBallPool(flying);
    }
    engine::GameObject::Destroy(&gameObject());
}
