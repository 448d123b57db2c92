/*
 * Build makes a hole and a click catcher under one stretched widget, and Awake hides both. The two
 * activation calls look the boss up afresh and place the pieces over him or his first removed
 * stand; they are placed once and do not follow him. A click on the catcher fires OnVizozudShot
 * and then hides both pieces.
 */
#include "levelflow/tutorials/TutorialVizozudStandUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/specials/KVizozud.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kBossHole{120, 120};

// Passes the object's own z along, not that of the target, which stands in the level.
void Over(engine::GameObject& object, const engine::GameObject& target) {
    TutorialPooledUI::PlaceOver(object, target.transform().position(), object.transform().position().z);
}

}  // namespace

TutorialVizozudStandUI& TutorialVizozudStandUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialVizozudStandUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialVizozudStandUI>();
    widget->vizozudMask = TutorialWidgetParts::Mask(object, "VizozudMask", kBossHole)->handle();
    engine::Button* button = TutorialWidgetParts::Catcher(object, "VizozudButton", kBossHole);
    // Off until a boss with a stand to jump to is under it.
    button->SetInteractable(false);
    widget->vizozudButton = button->handle<engine::Button>();
    // The handles are filled only by now; an Awake run before this point would find them empty and
    // hide nothing.
    widget->Awake();
    return *widget;
}

void TutorialVizozudStandUI::Awake() {
    DeactivateMaskAndButton();
}

void TutorialVizozudStandUI::DeactivateMaskAndButton() {
    TutorialWidgetParts::Hide(vizozudMask.get());
    TutorialWidgetParts::Hide(vizozudButton.get());
}

void TutorialVizozudStandUI::ActivateVizozudTutorial() {
    const KVizozud* boss = KVizozud::instance;
    const engine::GameObject* character = boss ? boss->character() : nullptr;
    if (engine::GameObject* mask = vizozudMask.get()) {
        mask->SetActive(true);
        if (character) Over(*mask, *character);
    }
    engine::Button* button = vizozudButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    if (KVizozud::vizozudData.instances.size() < 2 || !character) return;
    Over(button->gameObject(), *character);
    button->SetInteractable(true);
    // Without this, a second activation would add a second listener and one click would fire
    // OnVizozudShot twice.
    button->onClick.RemoveAllListeners();
    // Captures handles instead of pointers, so a click that outlives the widget does nothing.
    button->onClick.AddListener(
        [self = handle<TutorialVizozudStandUI>(), catcher = button->handle<engine::Button>()] {
            TutorialVizozudStandUI* widget = self.get();
            if (!widget) return;
            widget->OnVizozudShot.Invoke(catcher.get());
            widget->DeactivateMaskAndButton();
        });
}

void TutorialVizozudStandUI::ShowVizozudStandTutorial() {
    const KVizozud* boss = KVizozud::instance;
    engine::GameObject* mask = vizozudMask.get();
    // With no boss, no removed stand or an empty first entry, the mask keeps the state it had.
    if (!boss || !mask || boss->removedStands().empty() || !boss->removedStands().front()) return;
    mask->SetActive(true);
    Over(*mask, *boss->removedStands().front());
}
