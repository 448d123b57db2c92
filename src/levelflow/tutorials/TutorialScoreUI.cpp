/*
 * Finds the goal display in the scene by name and puts a 240 by 60 mask over it, which stays
 * hidden until then.
 */
#include "levelflow/tutorials/TutorialScoreUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

TutorialScoreUI& TutorialScoreUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialScoreUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialScoreUI>();
    widget->scoreMask =
        TutorialWidgetParts::Mask(object, "ScoreMask", {240, 60}, engine::MaskCutout::Shape::Rectangle)
            ->handle();
    widget->Awake();
    return *widget;
}

void TutorialScoreUI::Awake() {
    TutorialWidgetParts::Hide(scoreMask.get());
}

void TutorialScoreUI::ActivateScoreTutorial() {
    engine::GameObject* mask = scoreMask.get();
    engine::GameObject* goal = engine::GameObject::Find(ObjectiveName);
    // Checked before anything changes: with no mask, or a goal display that is absent or inactive,
    // the mask stays hidden and target_ keeps its value.
    if (!mask || !goal || !goal->activeInHierarchy()) return;
    target_ = goal->handle();
    mask->SetActive(true);
    TutorialWidgetParts::PlaceOverUI(*mask, *goal);
}
