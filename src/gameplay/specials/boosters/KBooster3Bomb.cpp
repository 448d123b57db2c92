/*
 * Carries the shockwave from arming to its end, which comes by a hit or by a miss. Update notices
 * when the ridden marble starts to fly, and from then on leaving the view ends the booster.
 * Explode starts the animation, whose events call the blast, the camera shake, the emitter reset
 * and DestroyMe. Both ways finish in DestroyMe, which gives back the buttons and the flow, and
 * ended_ makes that happen once.
 */
#include "gameplay/specials/boosters/KBooster3Bomb.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/boosters/BoosterParts.h"

void KBooster3Bomb::Awake() {
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "DestroyBalls", std::function<void()>([this] { DestroyBalls(); }));
    AnimationEvents::Register(*this, "ShakeShakeShake", std::function<void()>([this] { ShakeShakeShake(); }));
    AnimationEvents::Register(*this, "SetCommonExplosion", std::function<void()>([this] { SetCommonExplosion(); }));
    AnimationEvents::Register(*this, "DestroyMe", std::function<void()>([this] { DestroyMe(); }));
    BoosterParts::LoadAnimations(*this, "ShockwaveBooster");
}

void KBooster3Bomb::OnEnable() {
    // Being enabled again after the end must not stand the chains or lock the buttons, as
    // DestroyMe would not run a second time to undo it.
    if (ended_) return;
    BoosterParts::StandChains();
    BoosterParts::SetButtonsInteractable(false);
    BoosterParts::Trace("shockwave", "armed");
    BoosterParts::SetCancelIndicator(3, true);
    PlayShockWaveSoundIdle();
}

void KBooster3Bomb::Update() {
    // Tested before the flight is noticed, so the first view test comes on the update after the
    // launch. It may also end the booster, which is why ended_ is checked again next.
    CheckView();
    if (ended_ || isFlying || !myBall || myBall->ballState != KBall::BallState::FLYING) return;
    BoosterParts::SetCancelIndicator(3, false);
    isFlying = true;
}

void KBooster3Bomb::CheckView() {
    // Only a shot leaves the view; the marble in the shooter is always on it.
    if (ended_ || exploding || !isFlying || BoosterParts::InView(gameObject())) return;
    BoosterParts::Trace("shockwave", "left the view");
    // A miss spends the booster as well. Since exploding blocks both view tests, a shot that hit
    // is not counted here on top of the blast's count.
    BoosterParts::CountUse(3);
    DestroyMe();
}

void KBooster3Bomb::OnBecameInvisible() {
    // Only a shot leaves the view (the marble in the shooter can be hidden or shrunk, never
    // gone), and it counts its use whichever test sees it first: the renderer can leave before
    // the marble-sized box does.
    if (ended_ || exploding || !isFlying) return;
    BoosterParts::Trace("shockwave", "left the view");
    BoosterParts::CountUse(3);
    DestroyMe();
}

void KBooster3Bomb::OnDisable() {
    StopShockWaveSoundIdle();
}

bool KBooster3Bomb::Explode() {
    if (exploding || ended_) return false;
    // Stays set until the object is gone, so the view tests cannot cut the explosion short before
    // its events have run.
    exploding = true;
    BoosterParts::Trace("shockwave", "hit");
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("BombExplosion_2", -1, 0);
    return true;
}

void KBooster3Bomb::DestroyBalls() {
    // Switched before the blast so that what it sets off falls under this emitter;
    // SetCommonExplosion or, at the latest, DestroyMe switches it back.
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Booster3);
    // The blast counts the use.
    KLevelTrace::Emit("booster 3 used");
    if (KMain* main = KMain::Instance()) main->Booster3anim(&gameObject());
    // A plain pointer does not notice when its marble is destroyed, so it is dropped once the
    // blast has run; Update tests it for null before reading.
    myBall = nullptr;
    StopShockWaveSoundIdle();
    PlayShockWaveSoundExplode();
}

void KBooster3Bomb::ShakeShakeShake() {
    BoosterParts::ShakeCamera(1);
}

void KBooster3Bomb::SetCommonExplosion() {
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
}

void KBooster3Bomb::DestroyMe() {
    if (ended_) return;
    // Raised before the cleanup: the object may still get updates or a view callback, and those
    // must not count another use or restore the flow twice.
    ended_ = true;
    BoosterParts::SetButtonsInteractable(true);
    BoosterParts::SetCancelIndicator(3, false);
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
    BoosterParts::RestoreFlow();
    BoosterParts::Trace("shockwave", "ended");
    engine::GameObject::Destroy(&gameObject());
}

void KBooster3Bomb::PlayShockWaveSoundIdle() {
    BoosterParts::PlayLoop(ShockWaveIdleSfx);
}

void KBooster3Bomb::StopShockWaveSoundIdle() {
    BoosterParts::StopLoop(ShockWaveIdleSfx);
}

void KBooster3Bomb::PlayShockWaveSoundExplode() {
    BoosterParts::Play(ShockWaveExplodeSfx);
}
