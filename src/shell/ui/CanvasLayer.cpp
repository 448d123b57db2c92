/*
 * Finds the canvas once in Awake and then applies the stored layer name. SetLayer keeps the name
 * even while no canvas is known.
 */
#include "shell/ui/CanvasLayer.h"

#include "engine/GameObject.h"

void CanvasLayer::Awake() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) _canvas = canvas->handle<engine::Canvas>();
    if (layer.empty()) layer = "Default";
    SetLayer(layer);
}

void CanvasLayer::SetLayer(std::string layerName) {
    layer = std::move(layerName);
    if (auto* canvas = _canvas.get()) canvas->SetSortingLayerName(layer);
}
