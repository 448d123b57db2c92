/*
 * Carries out the debuff wave as a chain of steps that animation events call by name.
 * ExecuteDebuffChakraPower saves where the shooter and the ball stand and plays the animation. Its
 * events then put a marker on each weakened marble, show the wave, burst the strip between the two
 * saved points and clear the weakness around each marker. Finished unblocks the boosters,
 * announces the end and destroys the ball. The defrost and degummy classes at the end supply the
 * test for the weakness, its removal and the strip width.
 */
#include "gameplay/specials/chakra/ChakraDebuffBallHandler.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/ChakraEndMessage.h"
#include "foundation/messages/ChakraShootHappenedMessage.h"
#include "gameplay/KBall.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/chakra/ChakraFrozenDebuffBallHandler.h"
#include "gameplay/specials/chakra/ChakraGummyDebuffBallHandler.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace {
const ShooterConfig& Config() { return ShooterManager::Instance().shooterConfig; }
constexpr const char* kFireIdle = "Liora_Fire_Shooter_Idle";
}  // namespace

// The width is read once here, so a configuration loaded later does not change a ball that is
// already awake. ConfiguredWidth is virtual and resolves to the derived class because Awake runs
// after construction. The registered strings must match the event names in the animation, or the
// step behind a name is not called.
void ChakraDebuffBallHandler::Awake() {
    _destroyingWidth = ConfiguredWidth();
    engine::AnimationEvents::Register(*this, "StartDestroyAllDebuff", [this]() { StartDestroyAllDebuff(); });
    engine::AnimationEvents::Register(*this, "StartDestroyInPath", [this]() { StartDestroyInPath(); });
    engine::AnimationEvents::Register(*this, "DestroyInPath", [this]() { DestroyInPath(); });
    engine::AnimationEvents::Register(*this, "DestroyAllDebuff", [this]() { DestroyAllDebuff(); });
    engine::AnimationEvents::Register(*this, "Finished", [this]() { Finished(); });
}

// The speed modifier set on the carried marble goes back to 1 here; the ball may have no marble
// assigned, and the end message is sent either way.
void ChakraDebuffBallHandler::EndChakra() {
    if (assignedBall) assignedBall->SetChakraBallSpeedModifier(1);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::ChakraEndMessage(true));
}

// Both positions are stored now because DestroyInPath runs later, from an animation event, and
// must burst the strip that was aimed at when the power was fired. The booster block set here
// lasts until Finished lifts it.
void ChakraDebuffBallHandler::ExecuteDebuffChakraPower() {
    KShooter* shooter = KShooter::Instance();
    if (shooter) {
        shooter->boosterBlocking = true;
        _positionOfShooter = shooter->transform().position();
    }
    _positionOfShooterBall = transform().position();
    KLevelTrace::Emit("chakra wave executed");
    if (engine::Animator* a = animator.get()) a->Play(ExecuteState, -1, 0);
}

void ChakraDebuffBallHandler::StartDestroyAllDebuff() {
    KMain* main = KMain::Instance();
    if (!main) return;
    for (KBall* ball : main->GetAllBallsOnScreen()) {
        if (!ball || !HasDebuff(*ball)) continue;
        // With no template name a bare object still serves as marker, since DestroyAllDebuff needs
        // only its position.
        engine::GameObject* marker = perBallDebuffParticleToSpawn.empty()
                                         ? engine::GameObject::Create("DebuffMarker")
                                         : engine::Templates::Instantiate(perBallDebuffParticleToSpawn);
        if (!marker) continue;
        marker->transform().SetPosition(ball->transform().position());
        // A handle is kept instead of a pointer because the marker may be destroyed by something
        // else before DestroyAllDebuff looks at it.
        _perBallDebuffEffects.push_back(marker->handle());
    }
}

void ChakraDebuffBallHandler::StartDestroyInPath() {
    if (!waveEffect.empty())
        if (engine::GameObject* wave = engine::Templates::Instantiate(waveEffect)) {
            wave->transform().SetPosition(transform().position());
            if (KShooter* shooter = KShooter::Instance()) wave->transform().SetRotation(shooter->transform().rotation());
        }
    // Called even when no wave effect was made, so that the derived class can still change its
    // sounds.
    OnWaveStarted();
}

// The two saved points are passed in both orders, so the burst does not depend on which end
// DestroyInWidth takes as its start.
void ChakraDebuffBallHandler::DestroyInPath() {
    KBallsDestroyer::DestroyInWidth(_positionOfShooter, _positionOfShooterBall, _destroyingWidth);
    KBallsDestroyer::DestroyInWidth(_positionOfShooterBall, _positionOfShooter, _destroyingWidth);
}

// Weaknesses are removed by place, not by marble: each marker stands where its marble was in
// StartDestroyAllDebuff, and RemoveDebuffAt clears a small circle there. This must therefore run
// after that step. Emptying the list at the end makes a repeated call do nothing.
void ChakraDebuffBallHandler::DestroyAllDebuff() {
    for (auto it = _perBallDebuffEffects.rbegin(); it != _perBallDebuffEffects.rend(); ++it) {
        engine::GameObject* marker = it->get();
        if (!marker) continue;
        // The position is copied before the marker is destroyed.
        const engine::Vector3 at = marker->transform().position();
        RemoveDebuffAt(at.x, at.y);
        engine::GameObject::Destroy(marker);
    }
    _perBallDebuffEffects.clear();
}

// The shot is announced before the boosters are unblocked and the end message goes out. Destroying
// the object comes last because EndChakra still uses its members.
void ChakraDebuffBallHandler::Finished() {
    CustomEventSystem::Notifier::Instance().Notify(ChakraShootHappenedMessage{});
    if (KShooter* shooter = KShooter::Instance()) shooter->boosterBlocking = false;
    EndChakra();
    engine::GameObject::Destroy(&gameObject());
}

// ---- Defrost ----------------------------------------------------------------------------------

void ChakraFrozenDebuffBallHandler::Awake() {
    // The base call registers the animation events and reads the width; without it the wave's
    // steps would not run.
    ChakraDebuffBallHandler::Awake();
    StartCoroutine(ChargeSound());
}

// The idle loop started here plays until OnWaveStarted stops it by the same name. The audio
// controller is fetched again after the wait, as it may be gone by then.
engine::Routine ChakraFrozenDebuffBallHandler::ChargeSound() {
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->PlaySound("Liora_Fire_Shooter_Load_a");
        audio->PlaySoundLoop(kFireIdle);
    }
    co_await engine::WaitForSeconds(0.65f);
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Liora_Fire_Shooter_Load_b");
}

bool ChakraFrozenDebuffBallHandler::HasDebuff(const KBall& ball) const { return ball.frozen >= 1; }
// The radius of 0.5 is measured from the marker, so any frozen marble within it is thawed, not
// only the one the marker was made for.
void ChakraFrozenDebuffBallHandler::RemoveDebuffAt(float x, float y) const { KBallsDestroyer::RemoveFrozenInRadius(x, y, 0.5); }
float ChakraFrozenDebuffBallHandler::ConfiguredWidth() const { return Config().chakraDefrostConfig.DestroyingWidth; }

void ChakraFrozenDebuffBallHandler::OnWaveStarted() {
    if (auto* audio = KSingletoneAudioController::Instance()) {
        audio->StopSoundLoop(kFireIdle);
        audio->PlaySound("Liora_Fire_Shooter_Burst");
    }
}

// ---- Degummy ----------------------------------------------------------------------------------

bool ChakraGummyDebuffBallHandler::HasDebuff(const KBall& ball) const { return ball.gummy; }
// The degummy ball uses the same radius, but has no sounds of its own: it keeps the base Awake and
// the empty OnWaveStarted.
void ChakraGummyDebuffBallHandler::RemoveDebuffAt(float x, float y) const { KBallsDestroyer::RemoveGummyInRadius(x, y, 0.5); }
float ChakraGummyDebuffBallHandler::ConfiguredWidth() const { return Config().chakraDegummyConfig.DestroyingWidth; }
