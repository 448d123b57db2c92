/*
 * Runs the superstorm from arming to cleanup. Enabling holds the level and starts an idle loop;
 * ZapBalls then spawns the flash, strikes the board through KBallsDestroyer and counts the use in
 * the same call. EndRoutine waits out the storm before it gives back the buttons and the flow and
 * destroys the object.
 */
#include "gameplay/specials/boosters/KBooster1Ball.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/boosters/KBallExplosionCommon.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/boosters/KBoosterLightningFlash.h"

namespace {
constexpr float kStormSeconds = 1.5f;
}

void KBooster1Ball::OnEnable() {
    BoosterParts::SetButtonsInteractable(false);
    BoosterParts::SetCancelIndicator(1, true);
    BoosterParts::Trace("superstorm", "armed");
    BoosterParts::StandChains();
    PlayLightningStormSoundIdle();
}

void KBooster1Ball::OnDisable() {
    StopLightningStormSoundIdle();
}

void KBooster1Ball::ZapBalls() {
    // Nothing in this class clears the flag, so a second zap during the closing wait neither
    // strikes nor counts again.
    if (alreadyFired) return;
    alreadyFired = true;
    BoosterParts::Trace("superstorm", "zap");
    engine::GameObject* flash =
        engine::Templates::Has(lightningFlash) ? engine::Templates::Instantiate(lightningFlash) : nullptr;
    // Covers an unregistered template and a copy that came back null; the bare object gets its
    // flash component just below.
    if (!flash) flash = engine::GameObject::Create(lightningFlash);
    if (!flash->GetComponent<KBoosterLightningFlash>()) flash->AddComponent<KBoosterLightningFlash>();
    // Set before the sweep and cleared in EndRoutine, so it holds for the strike and the whole
    // wait.
    KBallExplosionCommon::SpecialOn = true;
    KBallsDestroyer::DestroyEverySecond();
    BoosterParts::CountUse(1);
    StartCoroutine(EndRoutine());
}

engine::Routine KBooster1Ball::EndRoutine() {
    co_await engine::WaitForSeconds(kStormSeconds);
    KBallExplosionCommon::SpecialOn = false;
    BoosterParts::SetButtonsInteractable(true);
    BoosterParts::RestoreFlow();
    BoosterParts::Trace("superstorm", "ended");
    engine::GameObject::Destroy(&gameObject());
}

void KBooster1Ball::PlayLightningStormSoundIdle() {
    BoosterParts::PlayLoop(LightningStormIdleSfx);
}

void KBooster1Ball::StopLightningStormSoundIdle() {
    BoosterParts::StopLoop(LightningStormIdleSfx);
}
