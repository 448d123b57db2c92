/*
 * Drives the goal bar's shared visuals from two values: the fill shown now and percentDone, the
 * goal set by the derived kind. SStart empties the bar, SUpdate refreshes the effects each frame,
 * and FillBarEffect moves the fill over several frames. Derived kinds call the base SUpdate before
 * they work out percentDone, so the effects here see the value from the frame before.
 */
#include "gameplay/LevelProgressBarState.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/LevelProgressBar.h"

LevelProgressBarState::LevelProgressBarState(LevelProgressBar& owner, int32_t iconIndex)
    : owner_(owner), iconIndex_(iconIndex) {}

float LevelProgressBarState::Fill() const {
    return owner_.bar ? owner_.bar->fillAmount() : 0.0f;
}

void LevelProgressBarState::SetFill(float fill) {
    if (owner_.bar) owner_.bar->SetFillAmount(fill);
}

void LevelProgressBarState::SetText(const std::string& text) {
    if (owner_.textField) owner_.textField->SetText(text);
}

void LevelProgressBarState::SetEmission(int32_t particle, bool on) {
    engine::ParticleSystem* system = owner_.particles[static_cast<size_t>(particle)].get();
    // Acts only on a change, because callers ask for the same state frame after frame.
    if (!system || system->isEmitting() == on) return;
    if (on)
        system->Play();
    else
        system->Stop();
}

bool LevelProgressBarState::ShouldSprinkleLikeCrazy() {
    return Fill() > 0.8f;
}

void LevelProgressBarState::SStart() {
    SetFill(0);
    if (owner_.iconImage && iconIndex_ >= 0 && iconIndex_ < 4)
        owner_.iconImage->SetSprite(owner_.icons[static_cast<size_t>(iconIndex_)]);
}

void LevelProgressBarState::SUpdate() {
    const float fill = Fill();
    if (owner_.whitePulseImage) owner_.whitePulseImage->SetFillAmount(fill);

    if (!barFilled && owner_.barLine) {
        // The line sits one unit below the fill's edge. With a bar height of 20 and a fill of 0.5,
        // y is 9 and the dust curve is read at 9 / 14. Dust and stream stay hidden until y reaches
        // 1.
        const float y = fill * owner_.BarHeight() - 1;
        owner_.barLine->SetAnchoredPosition({0.5f, y});
        if (engine::ParticleSystem* dust = owner_.particles[LevelProgressBar::EdgeDust].get())
            dust->shapeRadius =
                owner_.botParticleScale.Evaluate(std::min(std::max(y, 0.0f), 14.0f) / 14.0f) * 0.14f;
        for (int32_t slot : {LevelProgressBar::EdgeDust, LevelProgressBar::FillStream})
            if (engine::ParticleSystem* system = owner_.particles[static_cast<size_t>(slot)].get())
                system->gameObject().SetActive(y >= 1);
    }

    if (engine::Image* glow = owner_.whitePulseImage.get()) {
        // A stop request lets the glow fade out at its next low point instead of cutting it.
        if (!(glow->color().a < 0.01f && stopWhitePulsing)) {
            engine::Color c = pulseColor;
            // The absolute sine swings the alpha between 0 and 0.4. Once a stop is requested and
            // the alpha is below 0.01, the colour is no longer written and the glow stays dark.
            c.a = std::fabs(std::sin(engine::Time::time() * owner_.glowFreqency)) * 0.4f;
            glow->SetColor(c);
        }
    }

    // A full bar alone is not enough, the goal must be at 100 too. barFilled makes the end effect
    // play once.
    if (Fill() == 1.0f && percentDone == 100.0f && !barFilled) {
        if (owner_.animator) owner_.animator->Play("ProgressBarGameplayEnd");
        if (engine::ParticleSystem* burst = owner_.particles[LevelProgressBar::EndBurst].get()) burst->Play();
        for (int32_t slot = LevelProgressBar::FirstSprinkle; slot <= LevelProgressBar::LastSprinkle; ++slot)
            SetEmission(slot, false);
        SetEmission(LevelProgressBar::EdgeDust, false);
        stopWhitePulsing = true;
        barFilled = true;
    }

    // Skipped from the frame the bar completes, since a fill of 1 is above 0.8 and would switch
    // the sprinkles and the glow back on.
    if (!barFilled) {
        const bool crazy = ShouldSprinkleLikeCrazy();
        if (owner_.animator) owner_.animator->Play(crazy ? "ProgressBarGameplayShake" : "NoShake");
        for (int32_t slot = LevelProgressBar::FirstSprinkle; slot <= LevelProgressBar::LastSprinkle; ++slot)
            SetEmission(slot, crazy);
        stopWhitePulsing = !crazy;
    }
}

void LevelProgressBarState::StartFillBarCoroutine() {
    const float target = owner_.progressCurve.Evaluate(percentDone / 100.0f);
    const float from = Fill();
    // Ends a running animation so that two routines do not write the fill in turn. The new one
    // switches the fill stream off when it finishes.
    owner_.StopAllCoroutines();
    owner_.StartCoroutine(FillBarEffect(from, target, owner_.fillTime));
}

engine::Routine LevelProgressBarState::FillBarEffect(float from, float to, float sec,
                                                     std::function<void(float)> onStep) {
    SetEmission(LevelProgressBar::FillStream, true);
    float t = 0;
    while (t < sec) {
        t += engine::Time::deltaTime();
        const float progress = sec > 0 ? std::min(t / sec, 1.0f) : 1.0f;
        SetFill(from + owner_.fillCurve.Evaluate(progress) * (to - from));
        if (onStep) onStep(to);
        // Leaves before waiting, so the last step, at progress 1, and the end of the stream fall
        // in the same frame.
        if (t >= sec) break;
        co_await engine::NextFrame();
    }
    SetEmission(LevelProgressBar::FillStream, false);
}
