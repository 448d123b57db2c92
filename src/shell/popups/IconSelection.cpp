/*
 * Wires an icon's button to a callback and fades its selection mark by evaluating a curve over
 * time. Selecting and deselecting each stop the fade in progress and start their own through the
 * shared fade_ handle, so two fades never write the mark's alpha at once.
 */
#include "shell/popups/IconSelection.h"

#include "engine/Time.h"

void IconSelection::Init(int32_t i, engine::SpritePtr sprite, std::function<void(IconSelection*)> callback,
                         bool isSelected) {
    index = i;
    if (sprite)
        if (auto* icon = iconImage.get()) icon->SetSprite(std::move(sprite));
    isSelected_ = isSelected;
    StopCoroutine(fade_);
    SetAlpha(animationCurve.Evaluate(0));
    if (auto* b = selectionButton.get()) {
        // Init may run again on the same icon; without this, one click would call the earlier
        // callbacks too.
        b->onClick.RemoveAllListeners();
        if (callback)
            b->onClick.AddListener([self = handle<IconSelection>(), callback] {
                if (auto* s = self.get()) callback(s);
            });
    }
}

void IconSelection::SetAlpha(float a) {
    if (auto* indicator = selectedIndicator.get()) indicator->SetAlpha(a);
}

void IconSelection::OnSelected() {
    isSelected_ = true;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeIn());
}

void IconSelection::OnDeselected() {
    isSelected_ = false;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeOut());
}

engine::Routine IconSelection::FadeIn() {
    for (float elapsed = 0; elapsed < animationDuration;) {
        SetAlpha(animationCurve.Evaluate(elapsed / animationDuration));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends on a frame past the duration, so the end of the curve is set explicitly.
    SetAlpha(animationCurve.Evaluate(1));
}

engine::Routine IconSelection::FadeOut() {
    // Runs the curve backwards: with 0.25 s in all and 0.1 s remaining it is read at 0.4. The loop
    // also accepts a remaining time of 0, so a zero duration needs its own test to avoid dividing
    // 0 by 0.
    for (float remaining = animationDuration; remaining >= 0 && animationDuration > 0;) {
        SetAlpha(animationCurve.Evaluate(remaining / animationDuration));
        remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    SetAlpha(animationCurve.Evaluate(0));
}
