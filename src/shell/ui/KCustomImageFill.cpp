/*
 * Moves the image's right edge through its offset instead of scaling it, looking both transforms
 * up at first use and keeping their handles.
 */
#include "shell/ui/KCustomImageFill.h"

#include "engine/GameObject.h"

void KCustomImageFill::fillAmmount(float value) {
    engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    if (!_thisTransform)
        if (auto* own = gameObject().GetComponent<engine::RectTransform>()) _thisTransform = own->handle<engine::RectTransform>();
    if (!_parentTransform)
        if (auto* up = parent->GetComponent<engine::RectTransform>()) _parentTransform = up->handle<engine::RectTransform>();
    engine::RectTransform* self = _thisTransform.get();
    engine::RectTransform* up = _parentTransform.get();
    if (!self || !up) return;
    float w = up->rect().width;
    // With a parent 200 wide, a value of 0.25 gives 50 - 200 = -150. The value is not clamped, so
    // one above 1 reaches past the parent's width.
    self->SetOffsetMax({w * value - w, self->offsetMax().y});
}
