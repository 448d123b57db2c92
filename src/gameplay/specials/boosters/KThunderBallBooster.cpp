/*
 * Carries out the thunderbolt as a series of animation events. OnEnable arms it: it stands the
 * chains, locks the buttons and switches on the booster's emitter and idle loop. Events then reach
 * DestroyAngle, which takes the wedge's marbles and strikes them, SetOldExplosion and
 * ExplosionEnded, which start and stop the vibration, and DestroyME, which puts back what arming
 * changed. OnDisable also resets the emitter and stops the loop, for a ball that goes away before
 * those events.
 */
#include "gameplay/specials/boosters/KThunderBallBooster.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/VibrationManager.h"
#include "engine/Templates.h"
#include "gameplay/KBall.h"
#include "gameplay/KChainOfChains.h"
#include "gameplay/KLevelPath.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KLightningBolt.h"

namespace {

constexpr float kVibrationStep = 0.05f;

// A bolt from the thunder ball to every marble its wedge took.
void StrikeMarbles(engine::GameObject& thunder) {
    KMain* main = KMain::Instance();
    if (!main || !engine::Templates::Has(KBallsDestroyer::lightningBoltTemplate)) return;
    for (const auto& handle : main->levelPaths) {
        KLevelPath* path = handle.get();
        if (!path || !path->chainOfAllBalls) continue;
        // Two nested lists: a path holds chains and a chain holds marbles. A node of either may
        // carry null, hence the checks at both levels.
        for (auto* chainNode = path->chainOfAllBalls->First(); chainNode; chainNode = chainNode->Next()) {
            if (!chainNode->Value()) continue;
            for (auto* node = chainNode->Value()->First(); node; node = node->Next()) {
                KBall* ball = node->Value();
                // IsForDestroying alone could include marbles marked by something else, so the
                // angle test narrows the choice to the wedge.
                if (!ball || !ball->IsForDestroying || !KBallsDestroyer::ConditionIsInAngle(*ball)) continue;
                engine::GameObject* bolt = engine::Templates::Instantiate(KBallsDestroyer::lightningBoltTemplate);
                if (!bolt) continue;
                bolt->transform().SetPosition(ball->transform().position());
                if (auto* lightning = bolt->GetComponent<KLightningBolt>()) {
                    // SetUpParticles draws a scale of 0.5 to 2 and fills an empty target with the
                    // storm's origin. Writing both after it has run ties the bolt to the thunder
                    // ball and keeps its jitter small.
                    lightning->target = thunder.handle();
                    lightning->scale = 0.3f;
                }
            }
        }
    }
}

}  // namespace

void KThunderBallBooster::Awake() {
    using engine::AnimationEvents;
    AnimationEvents::Register(*this, "DestroyAngle", std::function<void()>([this] { DestroyAngle(); }));
    AnimationEvents::Register(*this, "SetOldExplosion", std::function<void()>([this] { SetOldExplosion(); }));
    AnimationEvents::Register(*this, "PlayThunderSound", std::function<void()>([this] { PlayThunderSound(); }));
    AnimationEvents::Register(*this, "ExplosionEnded", std::function<void()>([this] { ExplosionEnded(); }));
    AnimationEvents::Register(*this, "DestroyME", std::function<void()>([this] { DestroyME(); }));
    BoosterParts::LoadAnimations(*this, "ThunderBall");
}

void KThunderBallBooster::OnEnable() {
    BoosterParts::StandChains();
    BoosterParts::SetButtonsInteractable(false);
    BoosterParts::SetCancelIndicator(2, true);
    BoosterParts::Trace("thunderbolt", "armed");
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Booster2);
    PlayThunderSoundIdle();
}

void KThunderBallBooster::OnDisable() {
    // The emitter is left alone once the texture resources are gone, as can happen when the ball
    // is disabled during teardown.
    if (KTextureResources::Instance()) BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
    StopThunderSoundIdle();
}

void KThunderBallBooster::DestroyAngle() {
    KShooter* shooter = KShooter::Instance();
    KBall* ball = shooter ? shooter->currentBall() : nullptr;
    BoosterParts::Trace("thunderbolt", "strike");
    if (ball) {
        // This has to come first: StrikeMarbles looks for marbles already marked for destroying.
        KBallsDestroyer::DestroyInAngle(ball->transform().position(), WedgeAngle);
        StrikeMarbles(gameObject());
    }
    // The use is counted even when there was no marble to aim from.
    BoosterParts::CountUse(2);
}

void KThunderBallBooster::SetOldExplosion() {
    // A repeated event replaces the running loop instead of adding a second one that _vibrate
    // could no longer stop.
    _vibrate.Stop();
    _vibrate = StartCoroutine(Vibrate());
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
}

engine::Routine KThunderBallBooster::Vibrate() {
    for (;;) {
        co_await engine::WaitForSeconds(kVibrationStep);
        if (auto* vibration = VibrationManager::Instance()) vibration->ThunderboltBoosterVibration();
    }
}

void KThunderBallBooster::PlayThunderSound() {
    BoosterParts::Play(ThunderboltExplodeSfx);
}

void KThunderBallBooster::ExplosionEnded() {
    _vibrate.Stop();
}

void KThunderBallBooster::DestroyME() {
    BoosterParts::SetButtonsInteractable(true);
    BoosterParts::SetCancelIndicator(2, false);
    BoosterParts::SetCurrentEmitter(BoosterParts::Emitter::Common);
    if (KShooter* shooter = KShooter::Instance()) shooter->boosterBlocking = false;
    // The counterpart of StandChains in OnEnable: an armed ball that never gets here leaves the
    // flow unrestored by this class.
    BoosterParts::RestoreFlow();
    BoosterParts::Trace("thunderbolt", "ended");
    engine::GameObject::Destroy(&gameObject());
}

void KThunderBallBooster::PlayThunderSoundIdle() {
    BoosterParts::PlayLoop(ThunderboltIdleSfx);
}

void KThunderBallBooster::StopThunderSoundIdle() {
    BoosterParts::StopLoop(ThunderboltIdleSfx);
}
