/*
 * Starts a timer at every enabling, then plays the timeline from its beginning if the component
 * still exists.
 */
#include "shell/popups/PlayAnimationAfter.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"

void PlayAnimationAfter::OnEnable() {
    if (!animator)
        if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = a->handle<engine::Animator>();
    // The handle and delay are parameters, not captures: the coroutine's frame keeps parameters,
    // while captures would die with the temporary lambda.
    StartCoroutine([](engine::Handle<PlayAnimationAfter> self, float wait) -> engine::Routine {
        co_await engine::WaitForSeconds(wait);
        if (PlayAnimationAfter* p = self.get()) p->Play();
    }(handle<PlayAnimationAfter>(), delay));
}

void PlayAnimationAfter::Play() {
    engine::Animator* a = animator.get();
    if (a && !animationToPlay.empty()) a->Play(animationToPlay, -1, 0);
}
