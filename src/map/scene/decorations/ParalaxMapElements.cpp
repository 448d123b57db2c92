/*
 * Shifts a map layer sideways according to its distance from the middle of the view. Enabling
 * picks the view and background of the active scene; each frame then measures them and places the
 * layer.
 */
#include "map/scene/decorations/ParalaxMapElements.h"

#include "engine/ui/ScrollRect.h"
#include "map/scene/KSceneMap.h"
#include "ranking/KSceneArena.h"
#include "shell/startup/KSceneLoading.h"

void ParalaxMapElements::OnEnable() {
    startPosition_ = gameObject().transform().localPosition();
    view_ = {};
    background_ = {};
    if (KSceneLoading::IsActiveScene(KSceneMap::kSceneName)) {
        if (KSceneMap* map = KSceneMap::instance.get()) {
            background_ = map->backgroundRect;
            if (engine::ScrollRect* scroll = map->scrollRect.get()) view_ = scroll->gameObject().handle();
        }
    } else if (KSceneArena* arena = KSceneArena::instance.get()) {
        // The arena has no scroll view: its background moves inside a fixed parent.
        background_ = arena->backgroundRect;
        if (engine::RectTransform* background = background_.get())
            if (engine::GameObject* parent = background->gameObject().parent()) view_ = parent->handle();
    }
}

void ParalaxMapElements::Update() {
    engine::GameObject* view = view_.get();
    engine::RectTransform* background = background_.get();
    // With neither scene instance found, the handles stay empty and the layer rests where it is.
    if (!view || !background) return;
    screenCentre_ = view->transform().position().x;
    halfScreenWidth_ = background->rect().width * 0.5f;
    // A width of zero, as before the first layout, would make the division below meaningless.
    if (halfScreenWidth_ <= 0) return;
    distanceFromCentre_ = screenCentre_ - gameObject().transform().position().x;
    fraction_ = distanceFromCentre_ / halfScreenWidth_;
    // With maxMove 0.5, a half width of 400 and the layer 200 right of centre, the fraction is
    // -0.5 and x becomes the start plus 25.
    gameObject().transform().SetLocalPosition({startPosition_.x - 100 * maxMove * fraction_, startPosition_.y, 0});
}
