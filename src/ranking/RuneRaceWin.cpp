#include "ranking/RuneRaceWin.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void RuneRaceWin::StartVisuals() {
    ended = false;
    gameObject().SetActive(true);
    StopCoroutine(play_);
    play_ = StartCoroutine(Play());
}

engine::Routine RuneRaceWin::Play() {
    // The view grows in, then holds until its time is up.
    constexpr float kGrowSeconds = 0.25f;
    float t = 0;
    while (t < kGrowSeconds) {
        const float s = 0.6f + 0.4f * t / kGrowSeconds;
        transform().SetLocalScale({s, s, 1});
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    transform().SetLocalScale({1, 1, 1});
    if (visualSeconds > t) co_await engine::WaitForSeconds(visualSeconds - t);
    ended = true;
}
