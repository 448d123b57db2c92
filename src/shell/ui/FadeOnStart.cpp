/*
 * Moves a canvas group's opacity towards a target, a little each frame. Start fixes the direction
 * and Fade follows it until the target is reached or the group is gone.
 */
#include "shell/ui/FadeOnStart.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

void FadeOnStart::Start() {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Log::Error("Missing canvas group, cant fade, " + gameObject().name());
        return;
    }
    canvasGroup = group->handle<engine::CanvasGroup>();
    // From 1 to 0 this gives -1. An opacity already equal to `to` also gives -1, and Fade then
    // stops at its first check.
    dir = to > group->alpha() ? 1.f : -1.f;
    StartCoroutine(Fade());
}

engine::Routine FadeOnStart::Fade() {
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        engine::CanvasGroup* group = canvasGroup.get();
        if (!group) co_return;
        float alpha = group->alpha();
        if (dir > 0 ? alpha >= to : alpha <= to) co_return;
        group->SetAlpha(alpha + dir * speed * engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}
