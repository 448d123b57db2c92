/*
 * Fires a burst of bullets from one coroutine. Awake copies the tuning and finds the shooter, and
 * ExecuteDebuffChakraPower starts MachineGunIt once. For each bullet the coroutine works out the
 * aim from shooter to ball, turns it by a random spread and pauses for a random time. After the
 * last pause it calls Finished, which sends the messages and destroys the ball.
 */
#include "gameplay/specials/chakra/ChakraGunBallHandler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/VibrationManager.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "gameplay/InnerShooter.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/chakra/ChakraGunBullet.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace {
KSingletoneAudioController* Audio() { return KSingletoneAudioController::Instance(); }
constexpr const char* kIdle = "Liora_MachineGun_Shooter_Idle";
}  // namespace

// One generator with a fixed seed is shared by all bursts, and the flying bullets draw their speed
// from it too. An extra draw anywhere shifts every value drawn after it.
engine::Random& ChakraGunBallHandler::GunRandom() {
    static engine::Random random(0x6775a);
    return random;
}

void ChakraGunBallHandler::Awake() {
    if (KShooter* shooter = KShooter::Instance()) {
        _positionOfShooter = shooter->gameObject().handle();
        if (InnerShooter* inner = shooter->innerShooter.get()) _shooterAnimator = inner->animator;
    }
    const ChakraGunConfig& config = ShooterManager::Instance().shooterConfig.chakraGunConfig;
    _bulletAmount = config.BulletAmounts;
    _minDelay = config.MinDelay;
    _maxDelay = config.MaxDelay;
    _maxSpreadAngle = config.MaxSpreadAngle;
    StartCoroutine(ChargeSound());
}

engine::Routine ChakraGunBallHandler::ChargeSound() {
    if (auto* audio = Audio()) {
        audio->PlaySound("Liora_MachineGun_Shooter_Load_a");
        audio->PlaySoundLoop(kIdle);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (auto* audio = Audio()) audio->PlaySound("Liora_MachineGun_Shooter_Load_b");
}

// Turns the visual root to match the marble that the ball has just been given; without a root or a
// marble the rotation stays as it is.
void ChakraGunBallHandler::AssignBall(KBall* ball) {
    ChakraBallHandlerBase::AssignBall(ball);
    if (engine::GameObject* root = keepBallRotationRoot.get(); root && ball)
        root->transform().SetRotation(ball->transform().rotation());
}

void ChakraGunBallHandler::EndChakra() {
    if (assignedBall) assignedBall->SetChakraBallSpeedModifier(1);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ChakraEndMessage(true));
}

void ChakraGunBallHandler::ExecuteDebuffChakraPower() {
    // The flag is set before the coroutine starts, so a second call cannot start a second burst
    // from the same ball.
    if (_used) return;
    _used = true;
    KLevelTrace::Emit("chakra gun executed");
    StartCoroutine(MachineGunIt());
}

engine::Routine ChakraGunBallHandler::MachineGunIt() {
    if (auto* audio = Audio()) audio->StopSoundLoop(kIdle);
    if (engine::ParticleSystem* shot = everyShot.get()) shot->Play();
    co_await engine::NextFrame();
    engine::Random& random = GunRandom();
    for (int32_t i = 0; i < _bulletAmount; ++i) {
        if (_shooterAnimator) _shooterAnimator->Play("Shooter_shoot", 0, 0);
        if (auto* audio = Audio()) audio->PlaySound("Liora_MachineGun_Shooter_Shoot");
        if (VibrationManager* vibration = VibrationManager::Instance()) vibration->GunChakraShot();
        while (KMain::isGamePaused) co_await engine::NextFrame();

        // Positions are read anew for each bullet and after any pause of the game, so the burst
        // follows an aim that moves while it fires.
        _positionOfShooterBall = transform().position();
        const engine::GameObject* shooter = _positionOfShooter.get();
        const engine::Vector3 from = shooter ? shooter->transform().position() : _positionOfShooterBall;
        engine::Vector2 aim{from.x - _positionOfShooterBall.x, from.y - _positionOfShooterBall.y};
        const float length = aim.Magnitude();
        // The vector runs from ball to shooter, so it is negated to point away from the shooter.
        // With the shooter at (0, -4) and the ball at (0, -3) it is (0, -1) and becomes (0, 1),
        // straight up. The length check avoids dividing by zero when the two points coincide, as
        // they do when there is no shooter.
        aim = length < 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{-aim.x / length, -aim.y / length};
        const float spread = random.Range(-_maxSpreadAngle, _maxSpreadAngle) * engine::Mathf::Deg2Rad;
        const float c = std::cos(spread), s = std::sin(spread);
        // Plain 2D rotation, counterclockwise for a positive spread. An aim of (0, 1) with a
        // spread of 15 degrees becomes about (-0.26, 0.97), an angle of 105 degrees, and
        // RotationFor turns that into 195.
        const engine::Vector2 turned{aim.x * c - aim.y * s, aim.x * s + aim.y * c};
        if (engine::GameObject* made = engine::Templates::Instantiate(bullet)) {
            made->transform().SetPosition(_positionOfShooterBall);
            made->transform().SetRotation(
                ChakraGunBullet::RotationFor(std::atan2(turned.y, turned.x) * engine::Mathf::Rad2Deg));
        }
        // The pause also follows the last bullet. With the default tuning, 30 pauses of at most
        // 0.15 seconds add up to no more than 4.5 seconds of requested waiting.
        co_await engine::WaitForSeconds(random.Range(_minDelay, _maxDelay));
    }
    if (engine::ParticleSystem* charge = chargeUp.get()) charge->Stop();
    if (engine::ParticleSystem* shot = everyShot.get()) shot->Stop();
    // Must stay the last step, because Finished requests the destruction of the object this
    // coroutine works on.
    Finished();
}

void ChakraGunBallHandler::Finished() {
    CustomEventSystem::Notifier::Instance().Notify(ChakraShootHappenedMessage{});
    EndChakra();
    engine::GameObject::Destroy(&gameObject());
}
