/*
 * Adds to the present order, so from 5, amounts of 2 and then 3 give 7 and then 10.
 */
#include "shell/ui/ChangeLayerOrder.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void ChangeLayerOrder::OnValidate() {
    for (auto* renderer : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(false))
        renderer->SetSortingOrder(renderer->sortingOrder() + amount);
}
