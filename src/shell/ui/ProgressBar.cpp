/*
 * Awake takes the bar's authored width as the full width, and Init sizes the bar as a share of it.
 * Awake therefore has to run before Init; with startWidth still 0 the bar would have no width.
 */
#include "shell/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/Tween.h"

void ProgressBar::Awake() {
    if (auto* bar = progressBarParentRekt.get()) startWidth = bar->sizeDelta().x;
}

void ProgressBar::Init(int32_t requiredCount, int32_t completedCount, int32_t additionalCount) {
    const int32_t total = completedCount + additionalCount;
    if (auto* t = requiredCountText.get()) t->SetText(std::to_string(requiredCount));
    // Capped at the requirement: 8 done plus 5 more out of 10 shows 10, not 13.
    if (auto* t = completedCountText.get()) t->SetText(std::to_string(std::min(total, requiredCount)));
    auto* bar = progressBarParentRekt.get();
    if (!bar) return;
    const float required = static_cast<float>(std::max(requiredCount, 1));
    auto share = [required](int32_t count) {
        return std::clamp(static_cast<float>(count) / required, 0.f, 1.f);
    };
    const float height = bar->sizeDelta().y;
    // Stops the growth of an earlier Init, which would otherwise keep writing the width as well.
    // SetTarget(bar) below ties the tween to the bar so that this call finds it.
    engine::Tween::Kill(bar);
    bar->SetSizeDelta({startWidth * share(completedCount), height});
    engine::Handle<engine::RectTransform> target = progressBarParentRekt;
    // With a full width of 200, 10 required, 4 completed and 3 additional, the bar grows from 80
    // to 140.
    engine::Tween::Value(startWidth * share(completedCount), startWidth * share(total), growSeconds,
                         [target](float width) {
                             if (auto* r = target.get())
                                 r->SetSizeDelta({std::round(width), r->sizeDelta().y});
                         })
        .SetTarget(bar);
}
