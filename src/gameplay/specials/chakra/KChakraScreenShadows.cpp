/*
 * Fits a screen overlay to the main camera's view when it is enabled; later it plays the exit
 * state and destroys the object once that state's length has passed. Trouble during the exit is
 * thrown and caught inside the same method, so it reaches the crash log and the caller carries on.
 */
#include "gameplay/specials/chakra/KChakraScreenShadows.h"

#include <stdexcept>
#include <string>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "gameplay/KEndLevel.h"

namespace {

std::string Report(const std::string& missing) {
    return missing + " is null. Method is called from DeactivateRedAlert(). Is end level = " +
           (KEndLevel::endGame ? "True" : "False") +
           ". Test KEndLevel::IsEndGame() before calling it, or add a test for the missing object.";
}

}  // namespace

void KChakraScreenShadows::OnEnable() {
    transform().SetPosition({0, 0, -9});
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    static constexpr float points[4][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (size_t i = 0; i < Corners.size() && i < 4; ++i)
        if (engine::GameObject* corner = Corners[i].get())
            corner->transform().SetPosition(camera->ViewportToWorldPoint({points[i][0], points[i][1], 1}));
}

void KChakraScreenShadows::PlayOutAnimationAndDestroy() {
    try {
        engine::Animator* a = animator.get();
        // An object already being destroyed still shows its exit if it has an animator, but no
        // second timed destruction is started for it.
        if (IsDestroyRequested() || gameObject().IsDestroyRequestedInHierarchy()) {
            if (a) a->Play(OutState);
            throw std::runtime_error(Report("GameObject"));
        }
        if (!a) throw std::runtime_error(Report("Animator"));
        a->Play(OutState);
        // The handle and the length are passed as arguments so that the coroutine frame holds its
        // own copies; captures would live in the lambda, a temporary that is gone before the wait
        // ends.
        engine::Routines::Start([](engine::Handle<engine::GameObject> target, float seconds) -> engine::Routine {
            co_await engine::WaitForSeconds(seconds);
            if (engine::GameObject* object = target.get()) engine::GameObject::Destroy(object);
        }(gameObject().handle(), a->GetStateLength(OutState)));
    } catch (const std::exception& error) {
        CrashlyticsWrapper::LogException(error);
    }
}
