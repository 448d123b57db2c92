/*
 * Runs the superstorm's flash from animation events. OnEnable plays the sound, places the parts,
 * locks the buttons and reports the start to the collectables. The LightningFlash animation's
 * events then reach StartFlash, which begins the buzzing, and DestroyFlash, which unlocks the
 * buttons, leaves the after-flash and removes the object. The lock therefore lasts until
 * DestroyFlash runs.
 */
#include "gameplay/specials/boosters/KBoosterLightningFlash.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "foundation/VibrationManager.h"
#include "gameplay/KBall.h"
#include "gameplay/KMain.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/boosters/BoosterParts.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

namespace {
constexpr float kVibrationStep = 0.05f;
constexpr float kAfterFlashZ = -5.5f;

InGameCollectableSpawnSystem* Collectables() {
    KMain* main = KMain::Instance();
    return main ? main->inGameCollectableSpawnSystem.get() : nullptr;
}
}  // namespace

void KBoosterLightningFlash::Awake() {
    engine::AnimationEvents::Register(*this, "StartFlash", std::function<void()>([this] { StartFlash(); }));
    engine::AnimationEvents::Register(*this, "DestroyFlash", std::function<void()>([this] { DestroyFlash(); }));
    BoosterParts::LoadAnimations(*this, "LightningFlash");
}

void KBoosterLightningFlash::OnEnable() {
    PlayLightingStormSoundExplode();
    if (engine::GameObject* origin = engine::GameObject::Find("LightningBoltTarget")) {
        const engine::Vector3 at = origin->transform().position();
        // Both parts go to the storm's origin; when no such object is found they keep their own
        // positions.
        for (engine::GameObject* part : {sparks.get(), flash.get()})
            if (part) part->transform().SetPosition(at);
    }
    BoosterParts::SetButtonsInteractable(false);
    BoosterParts::SetCancelIndicator(1, false);
    if (InGameCollectableSpawnSystem* collectables = Collectables())
        collectables->CollectCollectableSuperstormBoosterStarted();
}

void KBoosterLightningFlash::StartFlash() {
    // Stopping the old loop first keeps a repeated StartFlash event from leaving two loops
    // buzzing, of which _vibrate could stop only one.
    _vibrate.Stop();
    _vibrate = StartCoroutine(Vibrate());
}

engine::Routine KBoosterLightningFlash::Vibrate() {
    // Has no end of its own: it pulses 20 times a second, the first time after 0.05 s, until
    // DestroyFlash stops it.
    for (;;) {
        co_await engine::WaitForSeconds(kVibrationStep);
        if (auto* vibration = VibrationManager::Instance()) vibration->SuperStormBoosterVibration();
    }
}

void KBoosterLightningFlash::DestroyFlash() {
    _vibrate.Stop();
    BoosterParts::SetButtonsInteractable(true);
    BoosterParts::SetCancelIndicator(1, false);
    KShooter* shooter = KShooter::Instance();
    KBall* ball = shooter ? shooter->currentBall() : nullptr;
    if (ball && engine::Templates::Has(svici))
        if (engine::GameObject* after = engine::Templates::Instantiate(svici)) {
            const engine::Vector3 at = ball->transform().position();
            // x and y come from the shooter's marble, but z is fixed, so the after-flash does not
            // take on the marble's depth.
            after->transform().SetPosition({at.x, at.y, kAfterFlashZ});
        }
    engine::GameObject::Destroy(&gameObject());
    if (InGameCollectableSpawnSystem* collectables = Collectables())
        collectables->CollectCollectableSuperstormBooster();
}

void KBoosterLightningFlash::PlayLightingStormSoundExplode() {
    BoosterParts::Play(LightingStormExplodeSfx);
}
