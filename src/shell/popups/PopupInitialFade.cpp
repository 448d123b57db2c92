/*
 * Makes the popup's canvas group fully transparent on waking, if it has one.
 */
#include "shell/popups/PopupInitialFade.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void PopupInitialFade::Awake() {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
}
