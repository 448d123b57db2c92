#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectExtensions {
public:
    // At the end of this frame, after the content's layout is rebuilt, stops the view's motion
    // and moves the content so that the target's centre sits at the view's origin, vertically.
    // Runs on the shared routine host and returns at once.
    static void ScrollTo(engine::ScrollRect& scrollView, engine::RectTransform& target);
};
