/*
 * Ties a collectable to the running level: enabling it registers it with the spawn system and for
 * the level-passed message, and disabling it undoes both. In between, each fixed step measures the
 * flying ball against it and hands a hit to the subclass's PlayerHitCollectable. The spawn system
 * is looked up on each call and may be null, in which case the live list is left alone.
 */
#include "gameplay/specials/collectables/InGameCollectable.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "foundation/Notifier.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

namespace {

InGameCollectableSpawnSystem* SpawnSystem() {
    KMain* main = KMain::Instance();
    return main ? main->inGameCollectableSpawnSystem.get() : nullptr;
}

}  // namespace

void InGameCollectable::OnEnable() {
    if (InGameCollectableSpawnSystem* system = SpawnSystem()) system->AddCollectableToLiveList(*this);
    // The flag pairs each Subscribe with one Unsubscribe, so a repeated enable can't deliver the
    // message twice.
    if (!subscribed_) {
        CustomEventSystem::Notifier::Instance().Subscribe(this, &InGameCollectable::LevelPassed);
        subscribed_ = true;
    }
}

void InGameCollectable::OnDisable() {
    if (InGameCollectableSpawnSystem* system = SpawnSystem()) system->RemoveCollectableFromLiveList(*this);
    if (subscribed_) {
        CustomEventSystem::Notifier::Instance().Unsubscribe(this, &InGameCollectable::LevelPassed);
        subscribed_ = false;
    }
}

void InGameCollectable::FixedUpdate() {
    if (KMain::isGamePaused) return;
    KMain* main = KMain::Instance();
    KBall* ball = main ? main->shooterFlyingBall : nullptr;
    if (!ball || ball->ballState != KBall::BallState::FLYING || KChainOfChains::isBallCollided) return;
    const engine::Vector3 a = ball->transform().position(), b = transform().position();
    // Depth is ignored. Offsets of 0.3 and 0.4 give a distance of 0.5, which is a hit; a distance
    // of exactly COLLISION_RANGE is not.
    const float dx = a.x - b.x, dy = a.y - b.y;
    if (std::sqrt(dx * dx + dy * dy) < COLLISION_RANGE) PlayerHitCollectable(ball);
}

void InGameCollectable::Trace(const std::string& what) const {
    if (!KLevelTrace::enabled()) return;
    const engine::Vector3 at = transform().position();
    KLevelTrace::Emit(what + " at " + KLevelTrace::Number(at.x) + "," + KLevelTrace::Number(at.y));
}

void DebugCollectable::Update() {
    if (engine::Input::GetKeyUp("D")) engine::GameObject::Destroy(&gameObject());
}

void DebugCollectable::PlayerHitCollectable(KBall*) {
    engine::GameObject::Destroy(&gameObject());
}

// The argument is ignored: a magnet and a booster end it the same way.
void DebugCollectable::Collect(bool) {
    engine::GameObject::Destroy(&gameObject());
}

void DebugCollectable::OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) {
    engine::GameObject::Destroy(&gameObject());
}
