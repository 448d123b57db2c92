/*
 * Steers one flyer towards its marble and applies its action on contact. Start draws the speed and
 * opens the moveFF_ gate, FixedUpdate heads for the marble's current position, and Hit closes the
 * gate and leaves the object alive briefly before RemoveAfter destroys it. The creator must set
 * FlyToBall and applyableAction before the first step.
 */
#include "gameplay/specials/KDetachableFF.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/KGameSettings.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

bool Gone(const KBall* ball) {
    if (!ball || ball->InPool) return true;
    const Vector3 p = ball->transform().position();
    const Vector3 dead = KGameSettings::positionOfDeadBalls;
    const float dx = p.x - dead.x, dy = p.y - dead.y, dz = p.z - dead.z;
    // Compares squared lengths: 1e-10 means within 0.00001 units of the place where dead marbles
    // are put.
    return dx * dx + dy * dy + dz * dz < 1e-10f;
}

}  // namespace

void KDetachableFF::Start() {
    speedMulitpiler = engine::Random::Global().Range(speedrange.x, speedrange.y);
    moveFF_ = true;
}

void KDetachableFF::FixedUpdate() {
    if (!moveFF_ || KMain::isGamePaused) return;
    KBall* target = FlyToBall.get();
    if (Gone(target)) {
        moveFF_ = false;
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    const Vector2 at = transform().position().xy();
    const Vector2 to = target->transform().position().xy();
    const Vector2 offset = to - at;
    const float distance = offset.Magnitude();
    if (distance < R_plus_r) {
        Hit(*target);
        return;
    }
    // With the default speed range this is 0.25 * 0.15 * 3 = 0.1125 to 0.2025 units per fixed
    // step.
    const float step = speedMulitpiler * StepLength * fixedUpdateCorrection;
    // The distance is at least R_plus_r here, so the division cannot be by zero. The first case
    // keeps a larger step from overshooting.
    const Vector2 next = distance <= step ? to : at + offset / distance * step;
    transform().SetPosition({next.x, next.y, 0});
    transform().SetRotation(std::atan2(offset.y, offset.x) * engine::Mathf::Rad2Deg);
}

void KDetachableFF::Hit(KBall& target) {
    moveFF_ = false;
    if (gemBallTip) gemBallTip->SetActive(false);
    if (auto* trail = gemBallTRailParticles.get()) trail->Stop();
    float keep = 1.5f;
    switch (applyableAction) {
        case KDetachableBall::ApplyableAction::DecrrementFrozen:
            // The ice may have gone while the flyer was under way, so the count is tested again
            // and cannot fall below zero.
            if (target.frozen > 0) {
                --target.frozen;
                target.SetFrozenSprite();
                target.SpawnFrozenFX();
            }
            // Lets Candidates offer the marble again if it has ice left.
            target.markedDetachDestruction = false;
            keep = 1;
            break;
        case KDetachableBall::ApplyableAction::GemDestroy:
            // Ice and gum do not shield it.
            target.IsForDestroying = true;
            KRechainer::SomethingDestroyed(0, 0, 0, target.transform().position());
            break;
        case KDetachableBall::ApplyableAction::RemoveGummy:
            target.RemoveGummyIfNeeded();
            break;
    }
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("FireflyDestroy");
    StartCoroutine(RemoveAfter(keep));
}

engine::Routine KDetachableFF::RemoveAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::GameObject::Destroy(&gameObject());
}
