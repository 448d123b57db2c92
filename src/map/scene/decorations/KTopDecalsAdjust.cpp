/*
 * Sets the object's height once at start, by anchored position for a UI element, else by local
 * position with zero depth.
 */
#include "map/scene/decorations/KTopDecalsAdjust.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void KTopDecalsAdjust::Start() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, Y_ValuePortrait});
        return;
    }
    gameObject().transform().SetLocalPosition({gameObject().transform().localPosition().x, Y_ValuePortrait, 0});
}
