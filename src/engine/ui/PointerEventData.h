#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

// One pointer's story from press to release, handed to the event handlers. Positions are in
// screen pixels (origin bottom-left).
struct PointerEventData {
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    // The object the pointer is over, the one that took the press, the one being dragged.
    Handle<GameObject> pointerCurrentRaycast;
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag starts only after the pointer moved the event system's threshold (a handler of
    // the potential drag may turn this off, as sliders do).
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
