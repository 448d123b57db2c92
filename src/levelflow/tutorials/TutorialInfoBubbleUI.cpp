#include "levelflow/tutorials/TutorialInfoBubbleUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

// Room kept between the bubble and the canvas's edge.
constexpr float kEdgeMargin = 8;

}  // namespace

void TutorialInfoBubbleUI::UpdateUI() {
    if (!data) return;
    if (engine::Text* text = tutorialText.get()) text->SetText(data->BubbleText);
    engine::Vector3 at = data->BubblePosPortrait * TutorialWidgetParts::kStepUnitsToCanvas;
    // A place meant for a wider screen would cut the text off: the whole bubble stays on the canvas.
    const engine::RectTransform* own = engine::RectTransformOf(gameObject());
    const engine::GameObject* parent = gameObject().parent();
    const engine::RectTransform* area = parent ? engine::RectTransformOf(*parent) : nullptr;
    if (own && area) {
        const engine::Vector2 room = area->rect().size() * 0.5f - own->sizeDelta() * 0.5f;
        if (room.x >= kEdgeMargin) at.x = std::clamp(at.x, -room.x + kEdgeMargin, room.x - kEdgeMargin);
        if (room.y >= kEdgeMargin) at.y = std::clamp(at.y, -room.y + kEdgeMargin, room.y - kEdgeMargin);
    }
    transform().SetLocalPosition(at);
    gameObject().SetActive(true);
}
