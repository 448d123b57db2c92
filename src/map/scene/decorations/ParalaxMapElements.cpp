#include "map/scene/decorations/ParalaxMapElements.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KSceneArena.h"
#include "shell/startup/KSceneLoading.h"

void ParalaxMapElements::OnEnable() {
    startPosition_ = gameObject().transform().localPosition();
    halfScreenWidth_ = 0;
    engine::RectTransform* background = nullptr;
    engine::GameObject* view = nullptr;
    if (KSceneLoading::IsActiveScene(KSceneMap::kSceneName)) {
        if (KSceneMap* map = KSceneMap::instance.get()) {
            background = map->backgroundRect.get();
            if (engine::ScrollRect* scroll = map->scrollRect.get()) view = &scroll->gameObject();
        }
    } else if (KSceneArena* arena = KSceneArena::instance.get()) {
        // The arena has no scroll view: its background moves inside a fixed parent.
        background = arena->backgroundRect.get();
        if (background) view = background->gameObject().parent();
    }
    if (!background || !view) return;
    screenCentre_ = view->transform().position().x;
    halfScreenWidth_ = background->rect().width * 0.5f;
}

void ParalaxMapElements::Update() {
    if (halfScreenWidth_ <= 0) return;
    distanceFromCentre_ = screenCentre_ - gameObject().transform().position().x;
    fraction_ = distanceFromCentre_ / halfScreenWidth_;
    gameObject().transform().SetLocalPosition({startPosition_.x - 100 * maxMove * fraction_, startPosition_.y, 0});
}
