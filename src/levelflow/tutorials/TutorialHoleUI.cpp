/*
 * Puts masks over the ends of up to two level paths. Build makes both masks and hides them, and
 * the activate methods hand a mask and a path index to AtHole, which shows the mask and moves it
 * through TutorialPooledUI::PlaceOver.
 */
#include "levelflow/tutorials/TutorialHoleUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KLevelPath.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kHole{90, 90};

// The hole sits on its path's last point.
void AtHole(const engine::Handle<engine::GameObject>& mask,
            const std::vector<engine::Handle<KLevelPath>>& paths, size_t index) {
    engine::GameObject* object = mask.get();
    // An index beyond the paths reads as no path, so a one-path level leaves the second mask as it
    // was.
    const KLevelPath* path = index < paths.size() ? paths[index].get() : nullptr;
    if (!object || !path || path->pathCordinatesArray.empty()) return;
    const auto& last = path->pathCordinatesArray.back();
    object->SetActive(true);
    TutorialPooledUI::PlaceOver(*object, {last[0], last[1], 0}, object->transform().position().z);
}

}  // namespace

TutorialHoleUI& TutorialHoleUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialHoleUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialHoleUI>();
    widget->holeMask = TutorialWidgetParts::Mask(object, "HoleMask", kHole)->handle();
    widget->holeMask2 = TutorialWidgetParts::Mask(object, "HoleMask2", kHole)->handle();
    // Awake hides what the handles hold at that moment, so it has to run after both are set.
    widget->Awake();
    return *widget;
}

void TutorialHoleUI::Awake() {
    TutorialWidgetParts::Hide(holeMask.get());
    TutorialWidgetParts::Hide(holeMask2.get());
}

void TutorialHoleUI::ActivateHoleTutorial(const std::vector<engine::Handle<KLevelPath>>& paths) {
    AtHole(holeMask, paths, 0);
}

void TutorialHoleUI::ActivateTwoHolesTutorial(const std::vector<engine::Handle<KLevelPath>>& paths) {
    AtHole(holeMask, paths, 0);
    AtHole(holeMask2, paths, 1);
}
