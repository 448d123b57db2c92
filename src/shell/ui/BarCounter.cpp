/*
 * Turns a remaining count into a share of the total and shows it as fill, indicator position and
 * colour. ChangeValue leads into SetRemaining, which draws using totalCount, so the total has to
 * be set first.
 */
#include "shell/ui/BarCounter.h"

#include "engine/GameObject.h"

void BarCounter::SetTotal(int32_t value) {
    totalCount = value;
    SplitCounter::SetTotal(value);
}

void BarCounter::ChangeValue(int32_t newValue) {
    currentValue = newValue;
    SetRemaining(newValue);
}

void BarCounter::SetRemaining(int32_t value) {
    remainingCount = value;
    SplitCounter::SetRemaining(value);
    // Without a total there is nothing to count down from: the bar shows full.
    float share = totalCount >= 1 ? static_cast<float>(remainingCount) / static_cast<float>(totalCount) : 1.f;
    if (auto* bar = barImage.get()) bar->SetFillAmount(share);
    auto* ind = indicator.get();
    if (ind && minPoint && maxPoint) {
        engine::Vector3 a = minPoint->transform().position();
        engine::Vector3 b = maxPoint->transform().position();
        ind->transform().SetPosition(a + (b - a) * share);
        isInitialPositionSet = true;
    }
    if (auto* fx = fillEffect.get()) {
        // The indicator has already moved here, so the effect takes its new height.
        float x = barImage ? barImage->transform().position().x : fx->transform().position().x;
        float y = ind ? ind->transform().position().y : fx->transform().position().y;
        fx->transform().SetPosition({x, y, 0});
    }
    // With 3 of 10 left the share is 0.3 and the gradient is read at 0.7.
    if (auto* bar = barImage.get()) bar->SetColor(gradient.Evaluate(1 - share));
}
