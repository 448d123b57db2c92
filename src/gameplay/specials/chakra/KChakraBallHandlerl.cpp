/*
 * Bursts the marbles around the chakra ball when it hits, then ends the chakra and gives the level
 * its normal flow back. WhenCollide drives a hit from the strike bonus to the game speed, and
 * DoChakraExplosion ends the chakra for both a hit and a miss. While the handler is enabled, the
 * HUD's booster buttons are locked.
 */
#include "gameplay/specials/chakra/KChakraBallHandlerl.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KBall.h"
#include "gameplay/KBallPool.h"
#include "gameplay/KHUD.h"
#include "gameplay/KLevelTrace.h"
#include "gameplay/KMain.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/LevelStatsForQuest.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/shooters/ShooterManager.h"

void KChakraBallHandlerl::Awake() {
    // The shooter configuration replaces the header's default radius before any collision can use
    // it.
    _destroyRadius = ShooterManager::Instance().shooterConfig.chakraDefaultConfig.DestroyRadius;
}

void KChakraBallHandlerl::OnEnable() {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(false);
}

void KChakraBallHandlerl::OnDisable() {
    if (KHUD* hud = KHUD::Instance()) hud->SetBoosterButtonsInteractable(true);
}

void KChakraBallHandlerl::WhenCollide(KBall* collidedBall, KBall* shooterBall) {
    KMain* main = KMain::Instance();
    if (!main || !shooterBall) return;
    KLevelTrace::Emit("chakra fire ball hits " + (collidedBall ? ToString(collidedBall->Type()) : std::string("nothing")));
    if (KBall* hit = main->collidedBallWithTheOneFromShooter) main->IncrementStrikeBonus(hit->transform().position());
    if (main->stats) main->stats->destroyerBallType = KBallType::firechakra_ball;
    KBallExplosionCommon::SpecialOn = true;
    // The burst and the blast both read positions from the flying ball, so they come before it
    // goes back to the pool.
    KBallsDestroyer::DestroyInRadius(shooterBall->transform().position(), _destroyRadius);
    DoChakraExplosion(false);
    KBallPool::InstanceShooter()->ReturnToBallPool(shooterBall);
    main->shooterFlyingBall = nullptr;
    main->SetGameFlowByPowerUpActive();
    main->SetSpeedByGameFlow();
}

// The chakra ends even when no blast can be shown, because EndChakra runs ahead of the early
// returns.
void KChakraBallHandlerl::DoChakraExplosion(bool miss) {
    EndChakra();
    if (miss) return;
    const KTextureResources* resources = KTextureResources::Instance();
    if (!resources || resources->ChakraBlowExplosion.empty()) return;
    engine::GameObject* blast = engine::Templates::Instantiate(resources->ChakraBlowExplosion);
    if (!blast) return;
    blast->transform().SetPosition(transform().position());
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("ChakraExplode");
    // The handle is passed as a parameter, so the coroutine keeps its own copy; a capture would
    // die with the temporary lambda. It also covers a blast destroyed before the second is over.
    engine::Routines::Start([](engine::Handle<engine::GameObject> effect) -> engine::Routine {
        co_await engine::WaitForSeconds(1);
        if (engine::GameObject* object = effect.get()) engine::GameObject::Destroy(object);
    }(blast->handle()));
}
