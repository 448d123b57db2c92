/*
 * Looks only at the first child itself, and does nothing when there is no child or it has no
 * canvas.
 */
#include "shell/ui/DisableCanvas.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

void DisableCanvas::OnEnable() {
    if (gameObject().childCount() == 0) return;
    if (auto* canvas = gameObject().GetChild(0)->GetComponent<engine::Canvas>()) canvas->SetSortingLayerName("Popup");
}
