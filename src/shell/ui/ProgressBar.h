#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A count bar: shows the required and completed counts and grows from what was done to what
// is done now.
class ProgressBar : public engine::Component {
public:
    static constexpr float growSeconds = 3;

    engine::Handle<engine::Text> requiredCountText;
    engine::Handle<engine::Text> completedCountText;
    engine::Handle<engine::RectTransform> progressBarParentRekt;
    float startWidth = 0;

    void Awake() override;
    // requiredCount is at least 1; both shares are capped at the full bar.
    void Init(int32_t requiredCount, int32_t completedCount, int32_t additionalCount);
};
