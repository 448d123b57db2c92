#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/KTextGradient.h"
#include "shell/ui/SplitCounter.h"

// A split counter that also fills a bar, slides an indicator along it and tints the bar.
class BarCounter : public SplitCounter {
public:
    engine::Handle<engine::RectTransform> indicator;
    engine::Handle<engine::RectTransform> minPoint;
    engine::Handle<engine::RectTransform> maxPoint;
    engine::Handle<engine::RectTransform> fillEffect;
    engine::Handle<engine::Image> barImage;
    int32_t totalCount = 0;
    int32_t remainingCount = 0;
    bool isInitialPositionSet = false;
    ColorGradient gradient;

    void SetTotal(int32_t value) override;
    void ChangeValue(int32_t newValue) override;
    void SetRemaining(int32_t value) override;
};
