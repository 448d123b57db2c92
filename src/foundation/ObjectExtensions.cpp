/*
 * Runs a fade as a routine that moves an image's alpha a step each frame. Both public methods only
 * choose the two ends and hand over to Fade, which works through a handle and so notices when the
 * object goes away.
 */
#include "foundation/ObjectExtensions.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace {

// Only the alpha changes: a black fader stays black while it fades.
void SetAlpha(const engine::Handle<engine::GameObject>& object, float alpha) {
    if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr) {
        engine::Color colour = image->color();
        colour.a = alpha;
        image->SetColor(colour);
    }
}

engine::Routine Fade(engine::Handle<engine::GameObject> target, float duration, float from, float to,
                     bool disableObj) {
    if (!target) co_return;
    if (!target->activeSelf()) target->SetActive(true);
    if (duration <= 0) SetAlpha(target, to);  // nothing to spread over frames
    float elapsed = 0;
    while (elapsed < duration) {
        // The object may have been destroyed while the routine was suspended, so the handle is
        // tested again after each frame.
        if (!target) co_return;
        elapsed += engine::Time::deltaTime();
        // Capping at 1 makes the last step land on `to` even when a long frame overshoots the
        // duration.
        float t = std::min(elapsed / duration, 1.0f);
        // Fast first, then slowing: at t = 0.5 this gives 0.875, so a fade from 1 to 0 is already
        // at alpha 0.125.
        float eased = (t - 1) * (t - 1) * (t - 1) + 1;
        SetAlpha(target, from + (to - from) * eased);
        co_await engine::NextFrame();
    }
    if (disableObj && target) target->SetActive(false);
}

}  // namespace

engine::Routine ObjectExtensions::ColorFade(engine::GameObject& object, float speed, bool inOrOut,
                                            bool disableObj) {
    return FadeAlphaFromTo(object, speed, 0, 1, inOrOut, disableObj);
}

engine::Routine ObjectExtensions::FadeAlphaFromTo(engine::GameObject& object, float speed, float min,
                                                  float max, bool inOrOut, bool disableObj) {
    // The routine holds a handle, not the reference: it outlives this call.
    return Fade(object.handle(), speed, inOrOut ? min : max, inOrOut ? max : min, disableObj);
}
