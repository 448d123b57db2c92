/*
 * Runs the ricochet marble from loading to its last bounce. Awake copies the bounce settings,
 * AssignBall lines the effect up with the marble, and the shot message swaps the idle effects for
 * the firing ones. Each new marble hit then goes through WhenCollide, which blasts the
 * surroundings, shrinks the next blast and turns the marble with TurnAfterHit. When the bounces
 * run out, the marble returns to its pool and the chakra ends.
 */
#include "gameplay/specials/chakra/ChakraBounceBallHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace {
KSingletoneAudioController* Audio() { return KSingletoneAudioController::Instance(); }
constexpr const char* kIdleLoop = "Liora_Riccochet_Shooter_Idle";
}  // namespace

void ChakraBounceBallHandler::Awake() {
    // Copied into members because the range and the bounces left change with every hit, while the
    // shared settings must stay as they are for the next ball.
    const ChakraBounceConfig& config = ShooterManager::Instance().shooterConfig.chakraBounceConfig;
    _bounceTimes = config.BounceTimes;
    _startRange = config.StartRange;
    _decreasePerHit = config.DecreasePerHit;
    StartCoroutine(ChargeSound());
}

engine::Routine ChakraBounceBallHandler::ChargeSound() {
    if (auto* audio = Audio()) {
        audio->PlaySound("Liora_Riccochet_Shooter_Load_a");
        audio->PlaySoundLoop(kIdleLoop);
    }
    co_await engine::WaitForSeconds(0.3f);
    if (auto* audio = Audio()) audio->PlaySound("Liora_Riccochet_Shooter_Load_b");
}

void ChakraBounceBallHandler::OnEnable() {
    // Booster buttons are locked for as long as this handler is enabled; OnDisable must release
    // them.
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(false);
    CustomEventSystem::Notifier::Instance().Subscribe(this, &ChakraBounceBallHandler::OnChakraShootHappened);
}

void ChakraBounceBallHandler::OnDisable() {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
    CustomEventSystem::Notifier::Instance().Unsubscribe(this, &ChakraBounceBallHandler::OnChakraShootHappened);
}

void ChakraBounceBallHandler::AssignBall(KBall* ball) {
    ChakraBallHandlerBase::AssignBall(ball);
    if (engine::GameObject* root = keepBallRotationRoot.get(); root && ball)
        root->transform().SetRotation(ball->transform().rotation());
}

void ChakraBounceBallHandler::OnChakraShootHappened(const ChakraShootHappenedMessage&) {
    if (engine::ParticleSystem* before = beforeFireParticle.get()) before->Stop();
    if (engine::ParticleSystem* on = onFireParticle.get()) on->gameObject().SetActive(true);
    if (auto* audio = Audio()) {
        audio->StopSoundLoop(kIdleLoop);
        audio->PlaySound("Liora_Riccochet_Shooter_Shoot");
    }
}

// Returns `right`, the flight direction, turned away from the marble that was hit. Adding the
// signed angle first points it at that marble, and `base` then turns it by 120 to 240 degrees.
// Flying up (0, 1) into a marble straight ahead gives 180, straight back. One at (1, 0) gives k =
// -1, base 120 and angle -90, so a turn of 30 to about (-0.5, 0.87).
engine::Vector3 ChakraBounceBallHandler::TurnAfterHit(engine::Vector3 toHit, engine::Vector3 right) {
    const engine::Vector2 d{toHit.x, toHit.y};
    const engine::Vector2 r{right.x, right.y};
    engine::Vector2 u{-r.y, r.x};
    const float uLength = u.Magnitude();
    u = uLength < 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{u.x / uLength, u.y / uLength};
    const double lengths = static_cast<double>(d.Magnitude()) * static_cast<double>(r.Magnitude());
    float angle = 0;
    // Without a usable direction the angle stays 0, so two marbles at the same point send it
    // straight back.
    if (lengths >= 1e-15) {
        // Rounding can push the cosine just past 1, where acos would give NaN.
        const double cosine = std::clamp((d.x * r.x + d.y * r.y) / lengths, -1.0, 1.0);
        angle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    }
    const float sign = d.y * r.x - d.x * r.y >= 0 ? 1.0f : -1.0f;
    // Sideways distance of the hit marble from the flight line, in world units and limited to -1
    // to 1 below.
    const float k = d.x * u.x + d.y * u.y;
    const float base = k < -1 ? 120.0f : 180.0f + 60.0f * std::min(k, 1.0f);
    const float turn = (base + sign * angle) * engine::Mathf::Deg2Rad;
    const float c = std::cos(turn), s = std::sin(turn);
    return {r.x * c - r.y * s, r.x * s + r.y * c, 0};
}

// Returns true if this hit caused a blast. A marble hit before, or none at all, just lets the shot
// fly on and returns false, so one marble cannot use up several bounces.
bool ChakraBounceBallHandler::WhenCollide(KBall* collidedBall, KBall* shooterBall) {
    if (!shooterBall) return false;
    KMain* main = KMain::Instance();
    bool result = false;
    if (collidedBall && !_alreadyCollidedWith.contains(collidedBall)) {
        _alreadyCollidedWith[collidedBall] = true;
        KLevelTrace::Emit("chakra ricochet hits " + ToString(collidedBall->Type()));
        if (main)
            if (KBall* hit = main->collidedBallWithTheOneFromShooter) main->IncrementStrikeBonus(hit->transform().position());
        if (main && main->stats) main->stats->destroyerBallType = KBallType::bounce_chakra;
        if (auto* audio = Audio()) audio->PlaySound("Liora_Riccochet_Shooter_Explosion");
        const engine::Vector3 at = shooterBall->transform().position();
        if (!chakraExplosionTemplate.empty())
            if (engine::GameObject* blast = engine::Templates::Instantiate(chakraExplosionTemplate)) {
                blast->transform().SetPosition(at);
                // Uses the range before it shrinks, so the effect matches the radius destroyed
                // below.
                const float size = ExplosionParticleScaleModifier * _startRange;
                blast->transform().SetLocalScale({size, size, size});
                // Started outside this component, because the last bounce destroys the handler
                // while the effect still has a second to run. The handle is a parameter and not a
                // capture: parameters live in the coroutine, captures would go with the temporary
                // lambda.
                engine::Routines::Start([](engine::Handle<engine::GameObject> effect) -> engine::Routine {
                    co_await engine::WaitForSeconds(1);
                    if (engine::GameObject* object = effect.get()) engine::GameObject::Destroy(object);
                }(blast->handle()));
            }
        KBallsDestroyer::DestroyInRadius(at, _startRange);
        // The limits apply from the second blast on; the first uses the configured range as it is.
        _startRange = std::clamp(_startRange - _decreasePerHit, MinExplosionSize, MaxExplosionSize);
        if (const KTextureResources* resources = KTextureResources::Instance())
            if (KCameraShaker* shaker = resources->cameraShaker.get()) shaker->ShakeCamera(1);
        // With BounceTimes at 3 the first two hits turn the marble and the third ends it; 1 or
        // less ends it on the first hit.
        if (--_bounceTimes <= 0) {
            KBallPool::InstanceShooter()->ReturnToBallPool(shooterBall);
            engine::GameObject::Destroy(&gameObject());
            EndChakra();
            // The shot is back in the pool, so KMain must not go on treating it as flying;
            // returning here also skips the Fly call below.
            if (main) main->shooterFlyingBall = nullptr;
            return true;
        }
        const engine::Vector3 d = collidedBall->transform().position() - at;
        const float radians = shooterBall->transform().rotation() * engine::Mathf::Deg2Rad;
        // The marble's local down axis in the world: rotation 0 gives (0, -1) and 90 gives (1, 0).
        const engine::Vector3 right{std::sin(radians), -std::cos(radians), 0};
        const engine::Vector3 turned = TurnAfterHit(d, right);
        // The marble flies along its local down axis: the angle that points it along `turned`.
        shooterBall->transform().SetRotation(std::atan2(turned.x, -turned.y) * engine::Mathf::Rad2Deg);
        result = true;
    }
    shooterBall->Fly();
    return result;
}
