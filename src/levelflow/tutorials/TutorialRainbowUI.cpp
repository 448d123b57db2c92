/*
 * Covers the HUD's pre-level booster button with a mask and a catcher of the same hole size. Build
 * creates both hidden, and ActivateRainbowTutorial shows them only while the HUD's button is
 * active. A click on the catcher uses the booster through KHUD, then tells the rest of the game,
 * then the widget's own listeners.
 */
#include "levelflow/tutorials/TutorialRainbowUI.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/RainbowClickedMessage.h"
#include "gameplay/KHUD.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kButtonHole{130, 130};

}  // namespace

TutorialRainbowUI& TutorialRainbowUI::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialRainbowUI", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialRainbowUI>();
    widget->rainbowMask =
        TutorialWidgetParts::Mask(object, "RainbowMask", kButtonHole, engine::MaskCutout::Shape::Rectangle)
            ->handle();
    widget->rainbowButton =
        TutorialWidgetParts::Catcher(object, "RainbowButton", kButtonHole)->handle<engine::Button>();
    widget->Awake();
    return *widget;
}

void TutorialRainbowUI::Awake() {
    TutorialWidgetParts::Hide(rainbowMask.get());
    TutorialWidgetParts::Hide(rainbowButton.get());
}

void TutorialRainbowUI::ActivateRainbowTutorial() {
    KHUD* hud = KHUD::Instance();
    engine::GameObject* preLevel = hud ? hud->PreLevelBooster.get() : nullptr;
    // Hidden unless the level's rainbow rush is on; then there is nothing to show.
    if (!preLevel || !preLevel->activeInHierarchy()) return;
    // Stored only past the check above, so target() stays empty until the widget has really been
    // put over a button.
    target_ = preLevel->handle();
    if (engine::GameObject* mask = rainbowMask.get()) {
        mask->SetActive(true);
        TutorialWidgetParts::PlaceOverUI(*mask, *preLevel);
    }
    engine::Button* button = rainbowButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    TutorialWidgetParts::PlaceOverUI(button->gameObject(), *preLevel);
    // Keeps one listener however often the step is activated; two would use the booster twice on
    // one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = handle<TutorialRainbowUI>()] {
        // The HUD is looked up again at click time rather than captured, since it may have gone
        // since activation.
        if (KHUD* h = KHUD::Instance()) h->ActivatePreLevelBooser();
        CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::RainbowClickedMessage{});
        // Comes last and goes through the handle, because the message's receivers may already have
        // destroyed the widget.
        if (TutorialRainbowUI* widget = self.get()) widget->OnRainbowClicked.Invoke();
    });
}
