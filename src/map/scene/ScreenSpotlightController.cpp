#include "map/scene/ScreenSpotlightController.h"

#include "engine/ui/RectTransform.h"

void ScreenSpotlightController::LateUpdate() {
    engine::GameObject* s = spot.get();
    if (!s) return;
    if (engine::GameObject* point = spotPoint.get()) s->transform().SetPosition(point->transform().position());
    if (auto* rt = s->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({currentSpotSize, currentSpotSize});
}
