/*
 * Runs the callback an animation asks for by number, after checking the number against the list.
 */
#include "foundation/AnimationCallbackExecutioner.h"

#include <string>

#include "engine/GameObject.h"
#include "shell/KDebug.h"

void AnimationCallbackExecutioner::InvokeAt(int index) {
    // With an empty list every index is refused.
    if (index < 0 || static_cast<size_t>(index) >= animationEvents.size()) {
        KDebug::LogError("AnimationCallbackExecutioner on " + gameObject().Path() +
                         ": no callback at index " + std::to_string(index));
        return;
    }
    animationEvents[static_cast<size_t>(index)].Invoke();
}
