/*
 * Places the arena's fog at one of three x positions, either at once or by an eased slide run as a
 * coroutine. SetPostion goes by the scene's count of opened chests, MoveFog by the player's
 * special arena stage.
 */
#include "ranking/KFogSlider.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "player/KPlayer.h"
#include "ranking/KSceneArena.h"

namespace {

engine::RectTransform* FogRect(const engine::Handle<engine::GameObject>& fog) {
    engine::GameObject* object = fog.get();
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void KFogSlider::SetPostion() {
    const KSceneArena* scene = KSceneArena::instance.get();
    const int32_t opened = scene ? scene->GetNumberOfOpenedTreasureChests() : 0;
    // Five opened chests still use index 2, and no scene at all gives index 0.
    const size_t k = static_cast<size_t>(std::clamp(opened, 0, 2));
    if (engine::RectTransform* rect = FogRect(arenaFogObj)) rect->SetAnchoredPosition({chestPositionsX[k], 0});
}

void KFogSlider::MoveFog() {
    const int32_t stage = KPlayer::SpecialArenaState();
    if (stage != 1 && stage != 2) return;
    // Stops a running slide first, or two coroutines would move the fog in the same frames.
    StopCoroutine(slide_);
    slide_ = StartCoroutine(Slide(chestPositionsX[static_cast<size_t>(stage)]));
}

engine::Routine KFogSlider::Slide(float x) {
    engine::RectTransform* rect = FogRect(arenaFogObj);
    if (!rect) co_return;
    sliding_ = true;
    const engine::Vector2 from = rect->anchoredPosition();
    const engine::Vector2 to{x, 0};
    float elapsed = 0;
    for (;;) {
        const float t = std::clamp(elapsed / kSlideSeconds, 0.f, 1.f);
        // Smoothstep: a quarter of the time (0.875 s) covers about 0.156 of the way, half covers
        // half.
        const float eased = t * t * (3 - 2 * t);
        if (engine::RectTransform* r = FogRect(arenaFogObj))
            r->SetAnchoredPosition({from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased});
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    sliding_ = false;
}
