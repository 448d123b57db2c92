/*
 * Moves a bullet one step per frame and then looks for a reason to end it: first a marble, then a
 * collectable, then the edge of the board. The first match calls DestroySelf, which leaves a short
 * hit effect behind. Nothing moves while the game is paused.
 */
#include "gameplay/specials/chakra/ChakraGunBullet.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/chakra/ChakraGunBallHandler.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"
#include "gameplay/specials/shooters/ShooterManager.h"

void ChakraGunBullet::Start() { _speed = ShooterManager::Instance().shooterConfig.chakraGunConfig.BulletSpeed; }

void ChakraGunBullet::Update() {
    // A bullet that has already asked to be destroyed is skipped, so it cannot hit a second time
    // while the request is pending.
    if (KMain::isGamePaused || IsDestroyRequested()) return;
    const float radians = transform().rotation() * engine::Mathf::Deg2Rad;
    // Rotation 0 gives (0, -1), down, and 180 gives (0, 1), up; this is the counterpart of the 90
    // degrees that RotationFor adds.
    const engine::Vector3 facing{std::sin(radians), -std::cos(radians), 0};
    // Drawn anew each frame, so a speed of 10 varies between 9 and 10 units per second along the
    // flight.
    const float factor = ChakraGunBallHandler::GunRandom().Range(0.9f, 1.0f);
    // Only the end point of the step is tested for hits. At 10 units per second and 60 frames per
    // second a step is at most 0.17 units, well under HitDistance; a much higher speed could carry
    // a bullet past a marble between two frames.
    const engine::Vector3 at = transform().position() + facing * (_speed * factor * engine::Time::deltaTime());
    transform().SetPosition(at);
    KMain* main = KMain::Instance();
    if (!main) return;
    for (KBall* ball : main->GetAllBallsOnScreen()) {
        if (!ball) continue;
        const engine::Vector3 p = ball->transform().position();
        // The first marble in list order that is closer than HitDistance takes the hit, even if
        // another one is nearer; a distance of exactly 0.5 is a miss.
        if (std::hypot(p.x - at.x, p.y - at.y) >= HitDistance) continue;
        ball->CheckDestroyBallOnBulletHit();
        DestroySelf();
        return;
    }
    if (InGameCollectableSpawnSystem* collectables = main->inGameCollectableSpawnSystem.get()) {
        InGameCollectable* hit = nullptr;
        if (collectables->CollideWithAny({at.x, at.y}, hit)) {
            DestroySelf();
            return;
        }
    }
    if (std::fabs(at.x) > BoardEdge || std::fabs(at.y) > BoardEdge) DestroySelf();
}

// The effect appears for all endings, including at the board's edge.
void ChakraGunBullet::DestroySelf() {
    if (!bulletHitEffect.empty())
        if (engine::GameObject* effect = engine::Templates::Instantiate(bulletHitEffect)) {
            effect->transform().SetPosition(transform().position());
            effect->transform().SetRotation(transform().rotation());
            // The handle is a parameter and not a capture, because a coroutine keeps copies of its
            // parameters while the lambda object is gone after this statement. The handle yields
            // null if the effect was destroyed before the wait ended.
            engine::Routines::Start([](engine::Handle<engine::GameObject> spark) -> engine::Routine {
                co_await engine::WaitForSeconds(0.4f);
                if (engine::GameObject* object = spark.get()) engine::GameObject::Destroy(object);
            }(effect->handle()));
        }
    engine::GameObject::Destroy(&gameObject());
}
