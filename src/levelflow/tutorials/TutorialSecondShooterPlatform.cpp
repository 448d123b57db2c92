/*
 * Shows a mask and a catcher over the shooter's second platform. The platform is an object of the
 * level, so its world position goes through TutorialPooledUI::PlaceOver rather than the UI-to-UI
 * placement other widgets use. A click first raises ShooterReplacedPlatform and then has the
 * shooter move to the platform.
 */
#include "levelflow/tutorials/TutorialSecondShooterPlatform.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/KShooter.h"
#include "gameplay/KShooterReplaceArea.h"
#include "levelflow/tutorials/TutorialPooledUI.h"
#include "levelflow/tutorials/TutorialWidgetParts.h"

namespace {

constexpr engine::Vector2 kPlatformHole{120, 120};

}  // namespace

TutorialSecondShooterPlatform& TutorialSecondShooterPlatform::Build(engine::GameObject& parent) {
    engine::GameObject* object = engine::GameObject::Create("TutorialSecondShooterPlatform", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* widget = object->AddComponent<TutorialSecondShooterPlatform>();
    widget->secondShooterPlatformMask =
        TutorialWidgetParts::Mask(object, "SecondShooterPlatformMask", kPlatformHole)->handle();
    widget->secondShooterPlatformButton =
        TutorialWidgetParts::Catcher(object, "SecondShooterPlatformButton", kPlatformHole)
            ->handle<engine::Button>();
    widget->Awake();
    return *widget;
}

void TutorialSecondShooterPlatform::Awake() {
    TutorialWidgetParts::Hide(secondShooterPlatformMask.get());
    TutorialWidgetParts::Hide(secondShooterPlatformButton.get());
}

void TutorialSecondShooterPlatform::ActivateSecondShooterPlatformTutorial() {
    KShooter* shooter = KShooter::Instance();
    engine::GameObject* platform = shooter ? shooter->SecondShooterPlatform() : nullptr;
    // Leaves both parts hidden, as Awake set them, when there is no shooter or no second platform.
    if (!platform) return;
    const engine::Vector3 at = platform->transform().position();
    if (engine::GameObject* mask = secondShooterPlatformMask.get()) {
        mask->SetActive(true);
        // Passes the mask's own z back in, so only its place on the screen changes and its depth
        // is kept.
        TutorialPooledUI::PlaceOver(*mask, at, mask->transform().position().z);
    }
    engine::Button* button = secondShooterPlatformButton.get();
    if (!button) return;
    button->gameObject().SetActive(true);
    TutorialPooledUI::PlaceOver(button->gameObject(), at, button->transform().position().z);
    button->onClick.RemoveAllListeners();
    // Captures handles, not pointers: the widget and the platform can both be destroyed between
    // activation and the click.
    button->onClick.AddListener([self = handle<TutorialSecondShooterPlatform>(), area = platform->handle()] {
        // Runs before the move, so listeners are called even when the shooter or the replace area
        // turns out to be missing.
        if (TutorialSecondShooterPlatform* widget = self.get()) widget->ShooterReplacedPlatform.Invoke();
        KShooter* s = KShooter::Instance();
        engine::GameObject* target = area.get();
        // The lookup sits in the if's initialiser, and the move needs both its result and a live
        // shooter.
        if (KShooterReplaceArea* replace = target ? target->GetComponent<KShooterReplaceArea>() : nullptr;
            s && replace)
            s->ReplaceShooter(*replace);
    });
}
