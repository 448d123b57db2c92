/*
 * Turns the character's animation events into calls on the rest of the game. Awake binds four
 * event names to methods: the teleport moment goes to the boss, a hit's sparks to the particle
 * list, the shake to the vibration manager and the defeat's end to the level-complete popup. With
 * tutorial set, the teleport and the popup are skipped, while sparks and vibration still run.
 */
#include "gameplay/specials/KVizozudCahracter.h"

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/VibrationManager.h"
#include "gameplay/KSceneGame.h"
#include "gameplay/specials/KVizozud.h"

void KVizozudCahracter::Awake() {
    engine::AnimationEvents::Register(*this, "TPin", [this] { TPin(); });
    engine::AnimationEvents::Register(*this, "EmmitHitParticles", engine::AnimationEvents::Handler(
                                                                      [this](const engine::AnimationEvent& e) {
                                                                          EmmitHitParticles(e.intParameter);
                                                                      }));
    engine::AnimationEvents::Register(*this, "ShowWinPopup", [this] { ShowWinPopup(); });
    engine::AnimationEvents::Register(*this, "VizozudHitAnimEvent", [this] { VizozudHitAnimEvent(); });
}

void KVizozudCahracter::TPin() {
    if (tutorial) return;
    KVizozud* boss = wVizozud.get();
    // The search climbs the parents only while the handle gives no boss; what it finds is kept in
    // wVizozud, so later teleports skip the climb.
    for (engine::GameObject* up = gameObject().parent(); !boss && up; up = up->parent())
        if (auto* found = up->GetComponent<KVizozud>()) {
            boss = found;
            wVizozud = found->handle<KVizozud>();
        }
    if (boss) boss->FlyTowardsNextStand();
}

void KVizozudCahracter::EmmitHitParticles(int particleIndex) {
    if (particleIndex < 0 || static_cast<size_t>(particleIndex) >= vizozudHitParticles.size()) return;
    if (auto* particles = vizozudHitParticles[static_cast<size_t>(particleIndex)].get()) particles->Play();
}

void KVizozudCahracter::ShowWinPopup() {
    if (!tutorial) KSceneGame::OpenPopupLevelComplete();
}

void KVizozudCahracter::VizozudHitAnimEvent() {
    if (auto* vibration = VibrationManager::Instance()) vibration->VizozudHitVibration();
}
