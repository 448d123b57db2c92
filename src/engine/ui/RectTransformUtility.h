#pragma once

#include "engine/Math.h"

namespace engine {

class RectTransform;

// Conversions between screen pixels (origin bottom-left) and UI rectangles, through the
// element's canvas (and its camera, for camera and world canvases).
class RectTransformUtility {
public:
    // The screen point in the rectangle's local space; false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // Where a local point of the rectangle is on the screen.
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
    // The screen position of the rectangle's centre.
    static Vector2 CenterOnScreen(const RectTransform& rect);
};

}  // namespace engine
