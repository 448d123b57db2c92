/*
 * Connects the explosion's animation events to the chain rebuild and the camera shake; Awake
 * registers the handlers, and the animation decides when they run.
 */
#include "gameplay/specials/KMineBallFX.h"

#include "engine/anim/AnimationEvents.h"
#include "gameplay/KCameraShaker.h"
#include "gameplay/KTextureResources.h"
#include "gameplay/specials/KMine.h"

void KMineBallFX::Awake() {
    // The strings are the keys the animation's events are matched by, so they must keep their
    // exact spelling, "DelayDestrucion" included.
    engine::AnimationEvents::Register(*this, "ExecuteDestruction", [this]() { ExecuteDestruction(); });
    engine::AnimationEvents::Register(*this, "ShakeCamera", [this]() { ShakeCamera(); });
    engine::AnimationEvents::Register(*this, "DelayDestrucion", [this]() { DelayDestrucion(); });
}

void KMineBallFX::ExecuteDestruction() {
    KMine::DestructionExecution();
}

void KMineBallFX::ShakeCamera() {
    if (const KTextureResources* textures = KTextureResources::Instance())
        if (KCameraShaker* shaker = textures->cameraShaker.get()) shaker->ShakeCamera(1);
}

void KMineBallFX::DelayDestrucion() {
    StartCoroutine(DelayRoutine());
}

engine::Routine KMineBallFX::DelayRoutine() {
    // The default of 0.2 seconds equals KMine::delayTime, the wait before the marbles a mine takes
    // burst.
    co_await engine::WaitForSeconds(delay);
    KMine::DestructionExecution();
}
