/*
 * Flies a projectile to a marble and applies its effect on contact. Step moves it a fixed length
 * at a time towards the target's current position and calls the subclass's OnHit once, when the
 * target is near enough and still on its path. If the target has left the path, PickTarget may
 * supply another. After a hit the object stays, with its sprite hidden, until its trail has faded,
 * and is then removed by a delayed routine.
 */
#include "gameplay/specials/KFlyingProjectile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KChain.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KRechainer.h"
#include "gameplay/KTextureResources.h"

using engine::Vector3;

namespace {

// Holds a handle rather than a pointer, because the object may be destroyed during the wait.
engine::Routine RemoveLater(engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* o = object.get()) engine::GameObject::Destroy(o);
}

void Play(const char* sound) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(sound);
}

std::string Where(const KBall& ball) {
    return ToString(ball.Type()) + " at " + std::to_string(ball.positionInPath);
}

}  // namespace

// Callers can tell three results apart: no usable path or chain, a chain without a plain marble
// (pathHasChain with a null ball), and a marble found. Only one random path is tried per call.
KFlyingProjectile::Pick KFlyingProjectile::PickTarget() {
    Pick pick;
    KMain* main = KMain::Instance();
    if (!main || main->levelPaths.empty()) return pick;
    const auto count = static_cast<int32_t>(main->levelPaths.size());
    KLevelPath* path = main->levelPaths[static_cast<size_t>(engine::Random::Global().Next(count))].get();
    if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) return pick;
    pick.pathHasChain = true;
    pick.ball = path->chainOfAllBalls->GetRandomNonspecialBall();
    return pick;
}

void KFlyingProjectile::SetTarget(KBall* ball) {
    FlyToBall = ball ? ball->handle<KBall>() : engine::Handle<KBall>();
}

KBall* KFlyingProjectile::Target() const {
    return FlyToBall.get();
}

void KFlyingProjectile::Step() {
    // After the hit the object lives on for its trail, and further steps must neither move it nor
    // hit again.
    if (hit_) return;
    KBall* target = FlyToBall.get();
    if (!target) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    if (!target->IsOnPath()) {
        // The target burst (or left) first: another plain marble, when a path with chains offers one.
        const Pick pick = PickTarget();
        // If the path drawn has no chain, the old target is kept and the flight goes on towards
        // it. It cannot hit while that marble is off the path, and the next step draws again.
        if (pick.pathHasChain) {
            if (!pick.ball) {
                engine::GameObject::Destroy(&gameObject());
                return;
            }
            SetTarget(pick.ball);
            target = pick.ball;
        }
    }
    const Vector3 at = transform().position();
    const Vector3 goal = target->transform().position();
    const engine::Vector2 offset{goal.x - at.x, goal.y - at.y};
    const float distance = offset.Magnitude();
    if (distance < R_plus_r && target->IsOnPath()) {
        hit_ = true;
        OnHit(*target);
        return;
    }
    // Landing exactly on the goal prevents overshooting and also keeps a distance of 0 out of the
    // division below.
    if (distance <= stepLength) {
        transform().SetPosition({goal.x, goal.y, 0});
        return;
    }
    // For an offset of (3, 4) the distance is 5, and a step length of 0.5 moves it by (0.3, 0.4).
    const engine::Vector2 move = offset / distance * stepLength;
    transform().SetPosition({at.x + move.x, at.y + move.y, 0});
}

void KFlyingProjectile::RemoveAfter(float seconds) {
    engine::Routines::Start(RemoveLater(gameObject().handle(), seconds));
}

void KFlyingProjectile::HideSprite() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    // The picture may be on the object itself or on a child named "Sprite", so both are handled.
    for (const auto& child : gameObject().children())
        if (child->name() == "Sprite") child->SetActive(false);
}

float KFlyingProjectile::TrailDuration() const {
    auto* trail = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    // A particle born at the very end still lives its full time: a duration of 0.5 and a longest
    // lifetime of 0.6 need 1.1 seconds.
    return trail ? trail->duration + trail->startLifetime.max : 0;
}

// ---- Firefly --------------------------------------------------------------------------------

void KFlyingFirefly::OnHit(KBall& target) {
    boomflag = true;
    // Read before the first burst, as the neighbours are compared with it after the target has
    // been hit.
    const KBallType colour = target.Type();
    int32_t count = 0;
    Vector3 sum{};
    auto burst = [&](KBall& ball) {
        // A marble that did not burst is left out of the count and the position sum.
        if (ball.Match3DestroyBall(false, 0)) {
            ++count;
            sum += ball.transform().position();
        }
    };
    if (KLevelTrace::enabled()) KLevelTrace::Emit("firefly hits " + Where(target));
    std::shared_ptr<KChain> chain = target.myChain();
    // The node is found and held before the target bursts, since both walks start from it. They
    // read a node's links after its marble was hit, so a burst must leave those links usable.
    std::shared_ptr<KChain::Node> node = chain ? chain->Find(&target) : nullptr;
    burst(target);
    // Out along the touching marbles of its colour; ice and gum only wear off and let it pass.
    if (node) {
        // The walk ends at the first marble of another colour: a matching one beyond it is
        // untouched.
        for (KChain::Node* n = node->Previous(); n && KBall::AreCompatibleTypes(n->Value()->Type(), colour);
             n = n->Previous())
            burst(*n->Value());
        for (KChain::Node* n = node->Next(); n && KBall::AreCompatibleTypes(n->Value()->Type(), colour);
             n = n->Next())
            burst(*n->Value());
    }
    KRechainer::SomethingDestroyed(0, count, 0, sum);
    Play("FireflyDestroy");
    HideSprite();
    if (auto* trail = gameObject().GetComponentInChildren<engine::ParticleSystem>()) trail->Stop();
    for (const auto& child : gameObject().children())
        if (child->name() == "Explosion") child->SetActive(true);
    RemoveAfter(TrailDuration());
}

// ---- Snowball ---------------------------------------------------------------------------------

void KFlyingSnow::OnHit(KBall& target) {
    iceHit = true;
    Play("snowFrozen");
    // Ice is capped at 4: a marble at 3 hit with 2 more levels ends at 4. The value is set before
    // SetFrozenSprite so that the look can follow it.
    target.frozen = std::min(4, target.frozen + levelToAdd);
    target.SetFrozenSprite();
    if (KLevelTrace::enabled())
        KLevelTrace::Emit("snowball freezes " + Where(target) + " to " + std::to_string(target.frozen));
    KTextureResources::SpawnEffect(snowHIT, &target.gameObject(), {0, 0, -0.5f}, true);
    if (auto* trail = gameObject().GetComponentInChildren<engine::ParticleSystem>()) trail->Stop();
    HideSprite();
    RemoveAfter(TrailDuration());
}

// ---- Gum ----------------------------------------------------------------------------------------

void KFlyingGummy::OnHit(KBall& target) {
    gumFlag = true;
    target.gummy = true;
    // Thrown gum bursts onto the marble before its sticky overlay shows.
    target.gummyInPath = false;
    target.SetGummySprite(false);
    if (KLevelTrace::enabled()) KLevelTrace::Emit("gum sticks to " + Where(target));
    if (auto* trail = gameObject().GetComponentInChildren<engine::ParticleSystem>()) trail->Stop();
    HideSprite();
    // Waits for the particles already in the air, since the trail was only stopped from making new
    // ones.
    RemoveAfter(TrailDuration());
}
