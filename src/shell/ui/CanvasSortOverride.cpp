/*
 * Applies the override, order and layer once in Start; later edits to the fields do not reach the
 * canvas.
 */
#include "shell/ui/CanvasSortOverride.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

void CanvasSortOverride::Start() {
    auto* canvas = gameObject().GetComponent<engine::Canvas>();
    if (!canvas) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortOrder);
    canvas->SetSortingLayerName(layerName);
}
