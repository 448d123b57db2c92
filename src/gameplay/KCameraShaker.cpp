/*
 * Starts animator clips for shakes and runs coroutines that scale the board. After a wait, the
 * animator or board is fetched from its handle again, since it may have been destroyed meanwhile.
 */
#include "gameplay/KCameraShaker.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "gameplay/KTextureResources.h"

void KCameraShaker::ShakeCamera(int32_t level) {
    const char* clip = level == 2 ? "CameraShaker_mid" : level == 1 ? "CameraShaker_low" : nullptr;
    engine::Animator* shaker = animator.get();
    if (!clip || !shaker) return;
    if (shaker->GetCurrentAnimatorStateInfo(0).IsName(kRestState)) {
        shaker->Play(clip, 0, 0);
        return;
    }
    // A shake already running goes back to rest first, so the new one starts from the beginning.
    shaker->Play(kRestState, 0, 0);
    StartCoroutine(ShakeRoutine(clip));
}

// Takes the name by value: the coroutine keeps its own copy across the wait, where a reference
// could dangle.
engine::Routine KCameraShaker::ShakeRoutine(std::string clip) {
    co_await engine::EndOfFrame();
    if (engine::Animator* shaker = animator.get()) shaker->Play(clip, 0, 0);
}

void KCameraShaker::CameraManualZoom(int32_t zoom) {
    if (zoom == 1)
        StartCoroutine(ZoomRoutine(1.f, 1.05f, 0.1f));
    else if (zoom == 2)
        StartCoroutine(ZoomRoutine(1.05f, 1.f, 0.4f));
}

engine::Routine KCameraShaker::ZoomRoutine(float from, float to, float duration) {
    auto* resources = KTextureResources::Instance();
    engine::Handle<engine::GameObject> board =
        resources ? resources->BkgRoot : engine::Handle<engine::GameObject>();
    float elapsed = 0;
    while (elapsed < duration) {
        if (auto* root = board.get()) {
            // A linear blend by elapsed time: going from 1 to 1.05 in 0.1 s, the scale is 1.025
            // after 0.05 s. The first pass has elapsed 0 and gives from itself.
            const float scale = from + (to - from) * std::clamp(elapsed / duration, 0.f, 1.f);
            root->transform().SetLocalScale({scale, scale, 1});
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (auto* root = board.get()) root->transform().SetLocalScale({1, 1, 1});
}
