/*
 * Replays the GoldBarLoop state while the component is enabled, with a random wait before each
 * play, the first included.
 */
#include "shell/popups/KGoldBar.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

float KGoldBar::NextInterval() { return engine::Random::Global().Range(kShortestWait, kLongestWait); }

void KGoldBar::OnEnable() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = a->handle<engine::Animator>();
    // Enabling again must not leave two loops playing side by side.
    StopCoroutine(loop_);
    loop_ = StartCoroutine(Loop());
}

void KGoldBar::OnDisable() { StopCoroutine(loop_); }

engine::Routine KGoldBar::Loop() {
    for (;;) {
        co_await engine::WaitForSeconds(NextInterval());
        if (engine::Animator* a = animator.get()) a->Play("GoldBarLoop", -1, 0);
    }
}
